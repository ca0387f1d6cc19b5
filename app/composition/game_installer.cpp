/*
 * Fills the dependency container with components found on two scene objects and with a page
 * controller created here. Each component is looked up by type, and a missing one is logged and
 * skipped so that the remaining bindings still happen. The registered fields must be set before
 * InstallBindings, which reads them.
 */
#include "app/composition/game_installer.h"

#include <string>

#include "app/ads/ads_manager.h"
#include "app/core/app_core.h"
#include "app/core/sounds_manager.h"
#include "app/navigation/windows_manager.h"
#include "engine/log/log.h"
#include "engine/scene/component_registry.h"

namespace CoreV2::Core {

namespace {

// Binds the first T on `holder`; the container hands out that existing component.
template <class T>
void BindFrom(engine::DependencyContainer& container, engine::SceneObject* holder,
              const char* typeName, const char* fieldName) {
    // A null holder takes the same path as a holder without the component.
    T* found = holder == nullptr ? nullptr : holder->GetComponent<T>();
    if (found == nullptr) {
        engine::log::Error(std::string("GameInstaller: no ") + typeName + " on the object in " +
                           fieldName);
        return;
    }
    container.Bind<T>(found);
}

}  // namespace

void GameInstaller::InstallBindings(engine::DependencyContainer& container) {
    BindFrom<AppCore>(container, appCore, "AppCore", "appCore");
    BindFrom<WindowsManager>(container, appCore, "WindowsManager", "appCore");
    BindFrom<SoundsManager>(container, appCore, "SoundsManager", "appCore");
    BindFrom<CoreV2::Ads::AdsManager>(container, adsManager, "AdsManager", "adsManager");
    // Created on the first call only; a repeated call binds the same controller, and later changes
    // to maxCountShowed do not reach it.
    if (!pageController) {
        if (maxCountShowed < 1) {
            engine::log::Warning("GameInstaller: maxCountShowed " + std::to_string(maxCountShowed) +
                                 " is below 1; 1 is used");
        }
        pageController = std::make_unique<CoreV2::UI::UIPageController>(maxCountShowed);
    }
    // The container gets a plain pointer while ownership stays here, so this component must
    // outlive the binding's users.
    container.Bind<CoreV2::UI::UIPageController>(pageController.get());
}

}  // namespace CoreV2::Core

void RegisterCompositionComponents(engine::ComponentRegistry& registry) {
    using CoreV2::Core::GameInstaller;
    registry.Register<GameInstaller>("GameInstaller")
        .Field("appCore", &GameInstaller::appCore)
        .Field("adsManager", &GameInstaller::adsManager)
        .Field("maxCountShowed", &GameInstaller::maxCountShowed);
}
