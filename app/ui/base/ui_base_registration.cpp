/*
 * Tells the loader which fields and injections the page bases have, from the root of each family
 * down. A derived type takes over its base's entries through Base, called here or inside
 * RegisterView, so each base is registered before the types that name it.
 */
#include "app/ui/base/ui_base_registration.h"

#include "app/ads/ads_manager.h"
#include "app/core/sounds_manager.h"
#include "app/navigation/windows_manager.h"
#include "app/ui/base/base_screen.h"
#include "app/ui/base/base_screen_controller.h"
#include "app/ui/base/base_screen_controller_with_close.h"
#include "app/ui/base/base_screen_controller_with_header.h"
#include "app/ui/base/base_screen_view.h"
#include "app/ui/base/base_screen_view_with_close.h"
#include "app/ui/base/base_screen_view_with_header.h"
#include "app/ui/base/view_widgets.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/button.h"

void RegisterUiBaseComponents(engine::ComponentRegistry& registry) {
    using namespace CoreV2::UI;
    registry.Register<BaseScreenController>("BaseScreenController")
        .Inject(&BaseScreenController::windowsManager, "WindowsManager")
        .Inject(&BaseScreenController::soundsManager, "SoundsManager")
        .Inject(&BaseScreenController::adsManager, "AdsManager");
    // Needs no Inject of its own: the sounds and ad managers its close sequence uses come through
    // the base.
    registry.Register<BaseScreenControllerWithClose>("BaseScreenControllerWithClose")
        .Base<BaseScreenController>();
    registry.Register<BaseScreenControllerWithHeader>("BaseScreenControllerWithHeader")
        .Base<BaseScreenControllerWithClose>();

    // Registered directly, since RegisterView needs a registered base and a WidgetsOwner, and this
    // root view has neither.
    registry.Register<BaseScreenView>("BaseScreenView")
        .Field("withBanner", &BaseScreenView::withBanner);
    RegisterView<BaseScreenViewWithClose, BaseScreenView>(registry, "BaseScreenViewWithClose");
    // This view has no widget list, so the WidgetsOwner it inherits still names
    // BaseScreenViewWithClose. RegisterView sees that the two types differ and skips
    // RegisterWidgets, and `closeButton` arrives once, through Base.
    RegisterView<BaseScreenViewWithHeader, BaseScreenViewWithClose>(registry,
                                                                    "BaseScreenViewWithHeader");

    // Derives from engine::Component and not from a page controller, so it lists its injections
    // itself.
    registry.Register<BaseScreen>("BaseScreen")
        .Field("closeButton", &BaseScreen::closeButton)
        .Inject(&BaseScreen::windowsManager, "WindowsManager")
        .Inject(&BaseScreen::soundsManager, "SoundsManager");
}
