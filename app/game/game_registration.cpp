/*
 * Links MinecraftPlugin's four service pointers to the names their services are bound under.
 */
#include "app/game/game_registration.h"

#include "app/game/minecraft_plugin.h"
#include "engine/os/external_file_opener.h"
#include "engine/storage/app_paths.h"
#include "engine/storage/preference_store.h"

void RegisterGameComponents(engine::ComponentRegistry& registry) {
    // OnCreate uses appPaths and javaBridge straight away, so both must be injected before it
    // runs.
    registry.Register<MinecraftPlugin>("MinecraftPlugin")
        .Inject("javaBridge", &MinecraftPlugin::javaBridge, "JavaBridge")
        .Inject("fileOpener", &MinecraftPlugin::fileOpener, "ExternalFileOpener")
        .Inject("preferences", &MinecraftPlugin::preferences, "PreferenceStore")
        .Inject("appPaths", &MinecraftPlugin::appPaths, "AppPaths");
}
