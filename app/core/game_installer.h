// GameInstaller: the composition root. It binds the app's four shared singletons, the
// components already on the core object and the ad object, before any component of the start
// scene is injected or created. UI thread only.
#pragma once

#include "engine/di/dependency_container.h"
#include "engine/scene/component.h"

namespace engine {
class ComponentRegistry;
}

namespace CoreV2::Core {

class GameInstaller : public engine::Component, public engine::Installer {
  public:
    // Authored with the start scene.
    engine::SceneObject* appCore = nullptr;     // carries AppCore, WindowsManager, SoundsManager
    engine::SceneObject* adsManager = nullptr;  // carries AdsManager

    // Binds AppCore, WindowsManager, SoundsManager and AdsManager, in that order. A missing object
    // or component is logged at error level and left unbound.
    void InstallBindings(engine::DependencyContainer& container) override;
};

}  // namespace CoreV2::Core

// "GameInstaller" with its two authored fields.
void RegisterCompositionComponents(engine::ComponentRegistry& registry);
