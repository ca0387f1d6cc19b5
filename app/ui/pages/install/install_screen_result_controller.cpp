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
    if (!requestReview)
        requestReview = &RequestStoreReview;
}

void InstallScreenResultController::Init(std::shared_ptr<PageConfig> cfg) {
    InstallScreenBaseController::Init(cfg);
    savedRoad = cfg->TryReadString("road").value_or("") == "saved";
    const std::string savedFile = savedRoad ? cfg->TryReadString("savedFile").value_or("") : "";
    if (currentView == nullptr)
        return;
    auto show = [](engine::LocalizedText* label, std::string_view key) {
        if (label == nullptr)
            return;
        label->key = std::string(key);
        label->Refresh();
    };
    show(currentView->ResultText(), savedRoad ? kSavedTextKey : kOpenedTextKey);
    show(currentView->HelpText(), savedRoad ? kSavedHelpKey : kOpenedHelpKey);
    if (engine::Text* name = currentView->SavedFileText()) {
        name->SetText(savedFile);
        // A plugin that does not name the file leaves the sentence about the folder alone.
        name->Object().SetActive(!savedFile.empty());
    }
}

void InstallScreenResultController::Subscribe() {
    InstallScreenBaseController::Subscribe();
    if (currentView == nullptr)
        return;
    if (currentView->BackToModsButton() != nullptr)
        backToModsListener =
            currentView->BackToModsButton()->onClick.Add([this] { OnBackToModsButtonClick(); });
    if (currentView->RateUsButton() != nullptr)
        rateUsListener =
            currentView->RateUsButton()->onClick.Add([this] { OnRateUsButtonClick(); });
}

void InstallScreenResultController::Unsubscribe() {
    if (currentView != nullptr) {
        if (currentView->BackToModsButton() != nullptr)
            currentView->BackToModsButton()->onClick.Remove(backToModsListener);
        if (currentView->RateUsButton() != nullptr)
            currentView->RateUsButton()->onClick.Remove(rateUsListener);
    }
    backToModsListener = rateUsListener = 0;
    InstallScreenBaseController::Unsubscribe();
}

void InstallScreenResultController::OnBackToModsButtonClick() {
    if (IsLeaving())
        return;
    if (soundsManager != nullptr)
        soundsManager->PlayClick();
    LeaveAfterInterstitial([this] { return BackToModsJob(); });
}

engine::Routine InstallScreenResultController::BackToModsJob() {
    if (windowsManager != nullptr) {
        windowsManager->HideInstallModScreen();
        windowsManager->HideInstallModResultScreen();
        windowsManager->ShowMainScreen();
    }
    if (adsManager != nullptr)
        adsManager->ShowBannerAd();
    co_await engine::NextFrame();
}

void InstallScreenResultController::OnRateUsButtonClick() {
    if (soundsManager != nullptr)
        soundsManager->PlayClick();
    if (requestReview)
        requestReview();
}

}  // namespace CoreV2::UI::InstallScreen
