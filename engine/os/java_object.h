// One object on the Java bridge: an instance of a registered class, or an interface proxy whose
// methods are app handlers. Immutable once made, so any thread may hold and call it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/os/java_value.h"

namespace engine {

// Handlers of an interface proxy by method name. A handler runs on the thread that invokes the
// method, so one that touches UI state must post to the frame loop.
using JavaProxyHandlers =
    std::map<std::string, std::function<JavaValue(const JavaArgs&)>, std::less<>>;

class JavaObject {
  public:
    // An instance of `className`; the bridge's NewObject makes these.
    static JavaObjectRef Instance(std::string className);
    // An object implementing `interfaceName` through `handlers`; JavaBridge::ImplementInterface
    // makes these.
    static JavaObjectRef Proxy(std::string interfaceName, JavaProxyHandlers handlers);

    // The class an instance belongs to, or the interface a proxy implements.
    const std::string& ClassName() const { return className; }
    bool IsProxy() const { return isProxy; }

    // Calls a proxy's method on the calling thread and returns the handler's result. Throws
    // JavaException ("java.lang.AbstractMethodError") when the proxy has no handler of that name
    // or the object is not a proxy; exceptions from the handler pass through unchanged.
    JavaValue Invoke(std::string_view methodName, const JavaArgs& args = {}) const;

    struct Token;  // keeps construction to the two factories above

    JavaObject(const Token&, std::string name, bool proxy, JavaProxyHandlers methods);

  private:
    std::string className;
    bool isProxy;
    JavaProxyHandlers handlers;
};

}  // namespace engine
