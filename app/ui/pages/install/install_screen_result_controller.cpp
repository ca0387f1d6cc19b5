/*
 * Fills the install-result page's texts from the page config and wires its three buttons. OnCreate
 * finds the typed view, Init chooses one of two sets of text keys, and Subscribe attaches the
 * click handlers; when the view is missing, texts and handlers are left out. The way to the main
 * menu runs through the base class's LeaveAfterInterstitial, while the instructions open directly.
 * IsLeaving and openingInstructions keep repeated taps from starting the same move twice.
 */
#include "app/ui/pages/install/install_screen_result_controller.h"

#include "app/ads/ads_manager.h"
#include "app/core/sounds_manager.h"
#include "app/navigation/windows_manager.h"
#include "app/ui/pages/install/install_result_screen_view.h"
#include "app/ui/pages/install/review_request.h"
#include "engine/log/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/text.h"

namespace CoreV2::UI::InstallScreen {

void InstallScreenResultController::OnCreate() {
    InstallScreenBaseController::OnCreate();
    currentView = dynamic_cast<InstallResultScreenView*>(view);
    if (currentView == nullptr)
        engine::log::Error(
            "InstallScreenResultController: the page has no InstallResultScreenView");
    // Only an empty function is filled in, so a replacement set before this point is kept.
    if (!requestReview)
        requestReview = &RequestStoreReview;
}

void InstallScreenResultController::Init(std::shared_ptr<PageConfig> cfg) {
    InstallScreenBaseController::Init(cfg);
    // A missing value, or one other than "saved", selects the texts of the automatic install.
    savedRoad = cfg->TryReadString("road").value_or("") == "saved";
    // Read on the saved road only; otherwise the name stays empty, which hides its label below.
    const std::string savedFile = savedRoad ? cfg->TryReadString("savedFile").value_or("") : "";
    if (currentView == nullptr)
        return;
    // A label the page lacks is skipped, so one missing widget does not keep the others from
    // getting their text.
    auto show = [](engine::LocalizedText* label, std::string_view key) {
        if (label == nullptr)
            return;
        label->key = std::string(key);
        label->Refresh();
    };
    show(currentView->ResultText(), savedRoad ? kSavedTextKey : kOpenedTextKey);
    show(currentView->HelpText(), savedRoad ? kSavedHelpKey : kOpenedHelpKey);
    show(currentView->HeaderTitle(), savedRoad ? kSavedHeaderKey : kOpenedHeaderKey);
    if (engine::Text* name = currentView->SavedFileText()) {
        name->SetText(savedFile);
        // A plugin that does not name the file leaves the sentence about the folder alone.
        name->Object().SetActive(!savedFile.empty());
    }
}

void InstallScreenResultController::Subscribe() {
    InstallScreenBaseController::Subscribe();
    // Nothing else clears this flag: without the reset the link would stay dead after the first
    // visit to the instructions.
    openingInstructions = false;
    if (currentView == nullptr)
        return;
    if (currentView->BackToModsButton() != nullptr)
        ListenWhileActive(currentView->BackToModsButton()->onClick.Subscribe(
            [this] { OnBackToModsButtonClick(); }));
    if (currentView->RateUsButton() != nullptr)
        ListenWhileActive(
            currentView->RateUsButton()->onClick.Subscribe([this] { OnRateUsButtonClick(); }));
    if (currentView->HowToLink() != nullptr)
        ListenWhileActive(
            currentView->HowToLink()->onClick.Subscribe([this] { OnHowToLinkClick(); }));
}

void InstallScreenResultController::OnBackToModsButtonClick() {
    // A second press during the leave would ask for another interstitial and another return.
    if (IsLeaving())
        return;
    soundsManager->PlayClick();
    LeaveAfterInterstitial([this] { return BackToModsJob(); });
}

engine::Routine InstallScreenResultController::BackToModsJob() {
    windowsManager->HideInstallModScreen();
    windowsManager->HideInstallModResultScreen();
    windowsManager->ShowMainScreen();
    adsManager->ShowBannerAd();
    // The wait comes after all the page changes, and this co_await is also what makes the function
    // a coroutine.
    co_await engine::NextFrame();
}

void InstallScreenResultController::OnHowToLinkClick() {
    // A second tap before the instructions cover the page would show them a second time.
    if (IsLeaving() || openingInstructions)
        return;
    openingInstructions = true;
    soundsManager->PlayClick();
    windowsManager->ShowInstructionScreen();
}

void InstallScreenResultController::OnRateUsButtonClick() {
    soundsManager->PlayClick();
    // Calling an empty std::function throws, hence the check.
    if (requestReview)
        requestReview();
}

}  // namespace CoreV2::UI::InstallScreen
