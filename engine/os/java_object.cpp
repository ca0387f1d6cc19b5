/*
 * Makes bridge objects through two factories and dispatches calls on them by method name. An
 * instance gets an empty handler map, so Invoke on it ends in the same error branch as an unknown
 * proxy method, with different wording.
 */
#include "engine/os/java_object.h"

#include "engine/os/java_exception.h"

namespace engine {

// Complete only in this file: code elsewhere cannot create a Token, while std::make_shared can
// still reach the public constructor.
struct JavaObject::Token {};

JavaObject::JavaObject(const Token&, std::string name, bool proxy, JavaProxyHandlers methods)
    : className(std::move(name)), isProxy(proxy), handlers(std::move(methods)) {}

JavaObjectRef JavaObject::Instance(std::string className) {
    return std::make_shared<const JavaObject>(Token{}, std::move(className), false,
                                              JavaProxyHandlers{});
}

JavaObjectRef JavaObject::Proxy(std::string interfaceName, JavaProxyHandlers handlers) {
    return std::make_shared<const JavaObject>(Token{}, std::move(interfaceName), true,
                                              std::move(handlers));
}

JavaValue JavaObject::Invoke(std::string_view methodName, const JavaArgs& args) const {
    const auto found = handlers.find(methodName);
    if (found == handlers.end() || !found->second) {
        throw JavaException("java.lang.AbstractMethodError",
                            className + "." + std::string(methodName) + DescribeKinds(args) +
                                (isProxy ? " has no handler" : " is not a proxy method"));
    }
    return found->second(args);
}

}  // namespace engine
