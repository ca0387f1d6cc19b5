/*
 * Enters the views and controllers of six pages into the component registry: loading, consent,
 * main menu, message, help and privacy. Each page has its own block, which registers the view with
 * its base class and its widget members bound to string names, then the controller with its base
 * and the services it takes by name. Nothing is created here; the function only describes classes.
 * The bases named in the Base calls have to be in the registry before it runs.
 */
#include "app/ui/pages/pages_registration.h"

#include "app/ui/base/base_screen_controller.h"
#include "app/ui/base/base_screen_controller_with_close.h"
#include "app/ui/base/base_screen_controller_with_header.h"
#include "app/ui/base/base_screen_view.h"
#include "app/ui/base/base_screen_view_with_close.h"
#include "app/ui/base/base_screen_view_with_header.h"
#include "app/ui/pages/consent/consent_screen_controller.h"
#include "app/ui/pages/consent/consent_screen_view.h"
#include "app/ui/pages/help/help_screen_controller.h"
#include "app/ui/pages/help/help_screen_view.h"
#include "app/ui/pages/loading/loading_screen_controller.h"
#include "app/ui/pages/loading/loading_screen_view.h"
#include "app/ui/pages/main_menu/main_menu_controller.h"
#include "app/ui/pages/main_menu/main_menu_view.h"
#include "app/ui/pages/message/universal_message_controller.h"
#include "app/ui/pages/message/universal_message_view.h"
#include "app/ui/pages/privacy/privacy_screen_controller.h"
#include "app/ui/pages/privacy/privacy_screen_view.h"
#include "engine/i18n/localization_service.h"
#include "engine/os/browser_opener.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

// The inner braces keep each page's using-directive to its own block, so names from one page's
// namespace cannot clash with another's. The member pointers are checked by the compiler, but the
// strings beside them are not: renaming a member breaks the build here, while a changed string
// still compiles and no longer matches the template's node.
void RegisterPageComponents(engine::ComponentRegistry& registry) {
    using namespace CoreV2::UI;

    {
        using namespace CoreV2::UI::LoadingScreen;
        registry.Register<LoadingScreenView>("LoadingScreenView")
            .Base<BaseScreenView>()
            .Field("progressText", &LoadingScreenView::progressText);
        // The router is the one service in this function bound with InjectOptional instead of
        // Inject, so code that uses backKeys has to allow for it being unset.
        registry.Register<LoadingScreenController>("LoadingScreenController")
            .Base<BaseScreenController>()
            .InjectOptional(&LoadingScreenController::backKeys, "BackKeyRouter");
    }
    {
        using namespace CoreV2::UI::ConsentScreen;
        // The main part and the ad settings are two sub-pages of this one view, not two pages.
        // That is why the ad choices button of the privacy page can open the consent page directly
        // on its settings.
        registry.Register<ConsentScreenView>("ConsentScreenView")
            .Base<BaseScreenView>()
            .Field("admobToggle", &ConsentScreenView::admobToggle)
            .Field("unityAdsToggle", &ConsentScreenView::unityAdsToggle)
            .Field("settingsButton", &ConsentScreenView::settingsButton)
            .Field("acceptButton", &ConsentScreenView::acceptButton)
            .Field("admobPolicyButton", &ConsentScreenView::admobPolicyButton)
            .Field("unityPolicyButton", &ConsentScreenView::unityPolicyButton)
            .Field("mainSubPage", &ConsentScreenView::mainSubPage)
            .Field("settingsSubPage", &ConsentScreenView::settingsSubPage)
            .Field("settingsTextHeader", &ConsentScreenView::settingsTextHeader);
        registry.Register<ConsentScreenController>("ConsentScreenController")
            .Base<BaseScreenController>()
            .Inject(&ConsentScreenController::browser, "BrowserOpener");
    }
    {
        using namespace CoreV2::UI::MainMenu;
        registry.Register<MainMenuView>("MainMenuView")
            .Base<BaseScreenView>()
            .Field("modsButton", &MainMenuView::modsButton)
            .Field("instructionsButton", &MainMenuView::instructionsButton)
            .Field("privacyButton", &MainMenuView::privacyButton)
            .Field("settingsButton", &MainMenuView::settingsButton)
            .Field("soundButton", &MainMenuView::soundButton);
        // No service is bound here for the controller itself; what it shares with other pages has
        // to come through its base.
        registry.Register<MainMenuController>("MainMenuController").Base<BaseScreenController>();
    }
    {
        using namespace CoreV2::UI::UniversalMessage;
        registry.Register<UniversalMessageView>("UniversalMessageView")
            .Base<BaseScreenView>()
            .Field("messageText", &UniversalMessageView::messageText)
            .Field("yesButton", &UniversalMessageView::yesButton);
        registry.Register<UniversalMessageController>("UniversalMessageController")
            .Base<BaseScreenController>()
            .Inject(&UniversalMessageController::localization, "LocalizationService");
    }
    {
        using namespace CoreV2::UI::HelpScreen;
        // Only the page's own button is bound here; whatever the close variant of the view adds
        // belongs to that base's registration.
        registry.Register<HelpScreenView>("HelpScreenView")
            .Base<BaseScreenViewWithClose>()
            .Field("policyBtn", &HelpScreenView::policyBtn);
        registry.Register<HelpScreenController>("HelpScreenController")
            .Base<BaseScreenControllerWithClose>();
    }
    {
        using namespace CoreV2::UI::PrivacyScreen;
        // The four strings repeat the field names in the widget list of the view's header, so the
        // two have to be changed together.
        registry.Register<PrivacyScreenView>("PrivacyScreenView")
            .Base<BaseScreenViewWithHeader>()
            .Field("descriptionScrollRect", &PrivacyScreenView::descriptionScrollRect)
            .Field("acceptButton", &PrivacyScreenView::acceptButton)
            .Field("contentFitter", &PrivacyScreenView::contentFitter)
            .Field("adChoicesButton", &PrivacyScreenView::adChoicesButton);
        // The controller uses soundsManager and windowsManager, but inherits both, so no Inject
        // call for them appears here.
        registry.Register<PrivacyScreenController>("PrivacyScreenController")
            .Base<BaseScreenControllerWithHeader>();
    }
}
