/*
 * Fills one registry in a fixed order, widgets, audio, app and then the caller's types, before
 * giving the audio loaders to the asset store.
 */
#include "desktop/app/desktop_registration.h"

#include "app/registration/app_registration.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/asset_store.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/ui_components.h"

namespace desktop {

void RegisterDesktopComponents(engine::ComponentRegistry& registry, engine::AssetStore& assets,
                               PageTemplates& pages, const ExtraComponents& extra) {
    engine::RegisterUiComponents(registry);
    engine::RegisterAudioComponents(registry);
    RegisterAppComponents(registry, assets, pages);
    // Calling an empty std::function throws, and `extra` is empty by default.
    if (extra)
        extra(registry);
    engine::RegisterAudioLoaders(assets);
}

}  // namespace desktop
