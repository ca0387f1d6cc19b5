/*
 * Keeps native class definitions by name and turns calls by name into calls of their functions. A
 * static call goes through FindStaticMethod, which resolves the object's class and the method, and
 * then Run, which checks the arguments before the body executes. Both call forms share these two
 * steps, and look-up failures leave as JavaException. Classes must be registered before they are
 * used, and a second list remembers their order for destruction.
 */
#include "engine/os/java_bridge.h"

#include <stdexcept>

namespace engine {

JavaBridge::JavaBridge() = default;

JavaBridge::~JavaBridge() {
    // Later classes may lean on earlier ones (a plugin on the classes it was registered after),
    // so they go first.
    for (auto name = registrationOrder.rbegin(); name != registrationOrder.rend(); ++name) {
        classes.erase(*name);
    }
}

void JavaBridge::RegisterClass(std::string name, JavaClassDefinition definition) {
    // Checked before either container changes, so a duplicate leaves both as they were and each
    // name stands once in the order list.
    if (classes.contains(name)) {
        throw std::logic_error("JavaBridge: class " + name + " is already registered");
    }
    // The order list copies the name first, because the next statement moves it away.
    registrationOrder.push_back(name);
    classes.emplace(std::move(name), std::move(definition));
}

bool JavaBridge::HasClass(std::string_view name) const {
    return classes.contains(name);
}

// The returned reference stays valid while more classes are registered, since std::map does not
// move its entries.
const JavaClassDefinition& JavaBridge::FindClass(std::string_view name) const {
    const auto found = classes.find(name);
    if (found == classes.end()) {
        throw JavaException("java.lang.ClassNotFoundException", std::string(name));
    }
    return found->second;
}

JavaObjectRef JavaBridge::NewObject(std::string_view className) {
    const JavaClassDefinition& definition = FindClass(className);
    if (!definition.constructor)
        return JavaObject::Instance(std::string(className));
    JavaObjectRef made = definition.constructor();
    // A constructor must yield an object of its own class: one registered for "com.x.A" that
    // returns null or an instance of "com.x.B" ends in InstantiationException.
    if (!made || made->ClassName() != className) {
        throw JavaException("java.lang.InstantiationException", std::string(className));
    }
    return made;
}

const JavaStaticMethod& JavaBridge::FindStaticMethod(const JavaObjectRef& object,
                                                     std::string_view methodName) const {
    if (!object) {
        throw JavaException("java.lang.NullPointerException",
                            "static method " + std::string(methodName) + " called on null");
    }
    // Reads the object's class name when called, so it may be used only after the null check
    // above.
    const auto noSuchMethod = [&] {
        return JavaException(
            "java.lang.NoSuchMethodError",
            "no static method \"" + std::string(methodName) + "\" in class " + object->ClassName());
    };
    // Decided before the class look-up: a proxy's ClassName is its interface, which would
    // otherwise be searched for among the registered classes and could give ClassNotFoundException
    // instead.
    if (object->IsProxy())
        throw noSuchMethod();
    const JavaClassDefinition& definition = FindClass(object->ClassName());
    const auto found = definition.staticMethods.find(methodName);
    // An entry with an empty body counts as missing, so Run never calls an empty function.
    if (found == definition.staticMethods.end() || !found->second.body)
        throw noSuchMethod();
    return found->second;
}

JavaValue JavaBridge::Run(const JavaObjectRef& object, std::string_view methodName,
                          const JavaStaticMethod& method, const JavaArgs& args) {
    bool fits = args.size() == method.parameters.size();
    // A wrong count leaves `fits` false from the start, so three arguments for two parameters
    // never index past the parameter list.
    for (std::size_t i = 0; fits && i < args.size(); ++i) {
        fits = Accepts(method.parameters[i], args[i]);
    }
    if (!fits) {
        throw JavaException("java.lang.IllegalArgumentException",
                            object->ClassName() + "." + std::string(methodName) + " takes " +
                                DescribeKinds(method.parameters) + ", got " + DescribeKinds(args));
    }
    try {
        return method.body(args);
    } catch (const JavaException&) {
        // JavaException is itself a std::exception, so this handler must stand first; otherwise
        // the next one would rewrap it and lose its Java class.
        throw;
    } catch (const std::exception& error) {
        throw JavaException("java.lang.RuntimeException", error.what());
    }
}

JavaValue JavaBridge::CallStatic(const JavaObjectRef& object, std::string_view methodName,
                                 const JavaArgs& args) {
    return Run(object, methodName, FindStaticMethod(object, methodName), args);
}

bool JavaBridge::CallStaticBoolean(const JavaObjectRef& object, std::string_view methodName,
                                   const JavaArgs& args) {
    // The declared result is checked before Run, so a method of the wrong kind is rejected without
    // its body having had any effect.
    const JavaStaticMethod& method = FindStaticMethod(object, methodName);
    if (method.result != JavaKind::Boolean) {
        throw JavaException("java.lang.NoSuchMethodError",
                            "static method \"" + std::string(methodName) + "\" in class " +
                                object->ClassName() + " returns " +
                                std::string(KindName(method.result)) + ", not boolean");
    }
    const JavaValue result = Run(object, methodName, method, args);
    // Run does not compare the result with the declaration, so a body declared boolean may still
    // return something else.
    if (const bool* value = std::get_if<bool>(&result))
        return *value;
    throw JavaException(
        "java.lang.ClassCastException",
        object->ClassName() + "." + std::string(methodName) + " returned no boolean");
}

JavaValue JavaBridge::GetStaticField(std::string_view className, std::string_view fieldName) const {
    const JavaClassDefinition& definition = FindClass(className);
    const auto found = definition.staticFields.find(fieldName);
    if (found == definition.staticFields.end()) {
        throw JavaException("java.lang.NoSuchFieldError",
                            std::string(fieldName) + " in class " + std::string(className));
    }
    return found->second;
}

JavaObjectRef JavaBridge::ImplementInterface(std::string interfaceName,
                                             JavaProxyHandlers handlers) {
    return JavaObject::Proxy(std::move(interfaceName), std::move(handlers));
}

}  // namespace engine
