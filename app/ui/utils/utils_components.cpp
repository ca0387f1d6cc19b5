/*
 * Binds four UI component types to the type names, field names and service keys under which the
 * registry knows them. Each chain pairs a string with a member pointer, so renaming a C++ member
 * leaves the string alone, while changing a string changes the name that the data or the container
 * must use.
 */
#include "app/ui/utils/utils_components.h"

#include "app/ui/utils/event_toggle_group.h"
#include "app/ui/utils/link_in_text.h"
#include "app/ui/utils/recolour.h"
#include "app/ui/utils/ui_page.h"
#include "app/ui/utils/ui_page_controller.h"
#include "engine/os/browser_opener.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/back_key_router.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_field_codecs.h"

void RegisterUiUtilsComponents(engine::ComponentRegistry& registry) {
    using CoreV2::UI::UIPage;
    // The page controller is a plain injection and the back-key router an optional one, so code
    // that reads backKeys must allow for a page without a router.
    registry.Register<UIPage>("UIPage")
        .Field("hideIsByEscape", &UIPage::hideIsByEscape)
        .Field("deactivateIsStart", &UIPage::deactivateIsStart)
        .Field("deactivateDelay", &UIPage::deactivateDelay)
        .Inject("uiPageController", &UIPage::uiPageController, "UIPageController")
        .InjectOptional("backKeys", &UIPage::backKeys, "BackKeyRouter");
    registry.Register<EventToggleGroup>("EventToggleGroup")
        .Field("toggles", &EventToggleGroup::toggles);
    // The effect's own fields are listed here, so the engine's UI need not be registered first.
    registry.Register<Recolour>("Recolour")
        .Field("minDisplacement", &Recolour::minDisplacement)
        .Field("maxDisplacement", &Recolour::maxDisplacement)
        .Field("minValue", &Recolour::minValue)
        .Field("maxValue", &Recolour::maxValue)
        .Field("curve", &Recolour::curve)
        .Field("targetColor", &Recolour::targetColor);
    // LinkInText has no authored fields here; the browser opener is its sole registered member.
    registry.Register<LinkInText>("LinkInText")
        .Inject("browser", &LinkInText::browser, "BrowserOpener");
}
