// GameInstaller: the composition root. It binds the app's four shared singletons, the
// components already on the core object and the ad object, and the animated pages' shared
// controller, before any component of the start scene is injected or created. UI thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "app/ui/utils/ui_page_controller.h"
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
    // How many animated pages the shared UIPageController remembers before it trims its list to
    // the last one (so it holds at most this many plus one). The list only serves Hide(), which
    // steps back one registration at a time; 16 is deeper than any chain of animated pages a
    // screen makes, and the list stays a few pointers long. Values below 1 are taken as 1.
    static constexpr std::int32_t kDefaultMaxCountShowed = 16;
    std::int32_t maxCountShowed = kDefaultMaxCountShowed;

    // Binds AppCore, WindowsManager, SoundsManager and AdsManager, in that order, then the one
    // UIPageController, which this component owns. A missing object or component is logged at
    // error level and left unbound.
    void InstallBindings(engine::DependencyContainer& container) override;

    CoreV2::UI::UIPageController* PageController() const { return pageController.get(); }

  private:
    std::unique_ptr<CoreV2::UI::UIPageController> pageController;
};

}  // namespace CoreV2::Core

// "GameInstaller" with its two authored fields.
void RegisterCompositionComponents(engine::ComponentRegistry& registry);
