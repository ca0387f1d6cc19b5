// McPluginCallback: the app's side of the game-side plugin's callback interface
// "com.mcpe.mcplugin.McPluginCallback". Set its handlers on the UI thread before handing it to the
// plugin; after that it is read-only, and the plugin may call it from any thread.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/os/java_bridge.h"

class McPluginCallback {
  public:
    static constexpr const char* kInterfaceName = "com.mcpe.mcplugin.McPluginCallback";

    // Starts with two handlers that do nothing.
    McPluginCallback();

    // Run when the plugin calls "onSuccess", with the name of the file it wrote when it gives one
    // (a plugin that saves under another name than asked, because the name was taken, says so
    // this way), else an empty text.
    std::function<void(const std::string&)> OnOperationSuccess;
    // Run when the plugin calls "onError", with the plugin's message.
    std::function<void(const std::string&)> OnOperationError;

    // The two methods of the Java interface, named as the interface names them. Each runs its
    // handler on the calling thread (the plugin's own), with nothing in between: a handler that
    // touches UI state posts to the frame loop itself.
    void onSuccess(const std::string& savedAs = {});
    void onError(const std::string& errorMessage);

    // The bridge object implementing the interface through `callback`. The object keeps the
    // callback alive for as long as the plugin keeps the object.
    static engine::JavaObjectRef MakeJavaObject(engine::JavaBridge& bridge,
                                                std::shared_ptr<McPluginCallback> callback);
};
