#include "app/game/mc_plugin_callback.h"

#include <utility>

McPluginCallback::McPluginCallback()
    : OnOperationSuccess([](const std::string&) {}), OnOperationError([](const std::string&) {}) {}

void McPluginCallback::onSuccess(const std::string& savedAs) {
    if (OnOperationSuccess)
        OnOperationSuccess(savedAs);
}

void McPluginCallback::onError(const std::string& errorMessage) {
    if (OnOperationError)
        OnOperationError(errorMessage);
}

engine::JavaObjectRef McPluginCallback::MakeJavaObject(engine::JavaBridge& bridge,
                                                       std::shared_ptr<McPluginCallback> callback) {
    engine::JavaProxyHandlers handlers;
    handlers["onSuccess"] = [callback](const engine::JavaArgs& args) {
        // Without arguments, or with one String: the name of the file written.
        std::string savedAs;
        if (!args.empty()) {
            if (const auto* text = std::get_if<std::string>(&args[0]))
                savedAs = *text;
        }
        callback->onSuccess(savedAs);
        return engine::JavaValue{};
    };
    handlers["onError"] = [callback](const engine::JavaArgs& args) {
        // The interface declares one String; anything else reaches the handler as an empty text
        // rather than failing on the plugin's thread.
        std::string message;
        if (!args.empty()) {
            if (const auto* text = std::get_if<std::string>(&args[0]))
                message = *text;
        }
        callback->onError(message);
        return engine::JavaValue{};
    };
    return bridge.ImplementInterface(kInterfaceName, std::move(handlers));
}
