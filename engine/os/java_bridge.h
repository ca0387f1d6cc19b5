// The bridge to Java-side classes. On Android this sits on JNI; on the desktop it is a registry
// of named native classes whose static methods are called by name.
//
// Threads: register classes on the UI thread at start-up, before any call; make objects, call
// static methods and read fields from the UI thread only (the registry is not locked). Objects,
// including interface proxies, are immutable: any thread may hold them, and a class's code (the
// game-side plugin's worker, for one) may invoke a proxy's methods from its own thread.
//
// Failures throw JavaException worded as Java's ("java.lang.ClassNotFoundException: com.x.Y");
// callers log its what() and end the operation that needed the call.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/os/java_class_definition.h"
#include "engine/os/java_exception.h"
#include "engine/os/java_object.h"
#include "engine/os/java_value.h"

namespace engine {

class JavaBridge {
  public:
    static constexpr std::string_view kDefaultAppIdentifier = "com.modshelf.app";

    JavaBridge();
    // Drops the class definitions last-in, first-out; a class whose definition owns a worker
    // joins it here, so destroy the bridge before whatever that worker's callbacks reach.
    ~JavaBridge();
    JavaBridge(const JavaBridge&) = delete;
    JavaBridge& operator=(const JavaBridge&) = delete;

    // Adds the class `name` ("com.mcpe.mcplugin.PluginMinecraft"). Registering a name twice
    // throws std::logic_error: two stand-ins for one class are a start-up fault.
    void RegisterClass(std::string name, JavaClassDefinition definition);
    bool HasClass(std::string_view name) const;

    // Runs the class's constructor. Throws java.lang.ClassNotFoundException for an unknown class.
    JavaObjectRef NewObject(std::string_view className);

    // Calls the static method `methodName` of the class of `object` with `args`. Throws
    // java.lang.NullPointerException for a null object, java.lang.ClassNotFoundException when the
    // object's class is not registered, java.lang.NoSuchMethodError for an unknown name (or a
    // proxy, which has no static methods) and java.lang.IllegalArgumentException when the
    // arguments do not fit the declared parameters. A method body's own JavaException passes
    // through; any other exception from it becomes java.lang.RuntimeException.
    JavaValue CallStatic(const JavaObjectRef& object, std::string_view methodName,
                         const JavaArgs& args = {});
    // As CallStatic, for a method declared to return boolean; a method declared otherwise throws
    // java.lang.NoSuchMethodError, as JNI's look-up by signature does.
    bool CallStaticBoolean(const JavaObjectRef& object, std::string_view methodName,
                           const JavaArgs& args = {});

    // Reads a static field. Throws java.lang.ClassNotFoundException or java.lang.NoSuchFieldError.
    JavaValue GetStaticField(std::string_view className, std::string_view fieldName) const;

    // Makes an object that implements `interfaceName` with `handlers` (method name to handler).
    // A method without a handler throws java.lang.AbstractMethodError when invoked.
    JavaObjectRef ImplementInterface(std::string interfaceName, JavaProxyHandlers handlers);

    // The host activity the plugin is initialised with; desktop start-up sets a stand-in object.
    const JavaObjectRef& HostActivity() const { return hostActivity; }
    void SetHostActivity(JavaObjectRef activity) { hostActivity = std::move(activity); }

    // The app's package identifier; the plugin's provider authority is this plus ".provider".
    const std::string& AppIdentifier() const { return appIdentifier; }
    void SetAppIdentifier(std::string identifier) { appIdentifier = std::move(identifier); }

  private:
    const JavaClassDefinition& FindClass(std::string_view name) const;
    const JavaStaticMethod& FindStaticMethod(const JavaObjectRef& object,
                                             std::string_view methodName) const;
    JavaValue Run(const JavaObjectRef& object, std::string_view methodName,
                  const JavaStaticMethod& method, const JavaArgs& args);

    std::map<std::string, JavaClassDefinition, std::less<>> classes;
    std::vector<std::string> registrationOrder;
    JavaObjectRef hostActivity;
    std::string appIdentifier{kDefaultAppIdentifier};
};

}  // namespace engine
