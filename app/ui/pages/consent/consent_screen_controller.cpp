#include "app/ui/pages/consent/consent_screen_controller.h"

#include "app/ads/ads_manager.h"
#include "app/core/sounds_manager.h"
#include "app/navigation/page_config.h"
#include "app/navigation/windows_manager.h"
#include "app/ui/pages/consent/consent_screen_view.h"
#include "engine/os/browser_opener.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/toggle.h"

namespace CoreV2::UI::ConsentScreen {

namespace {

void SetActive(engine::SceneObject* node, bool active) {
    if (node != nullptr)
        node->SetActive(active);
}

template <class Widget, class Listener>
engine::Subscription Listen(Widget* widget, Listener listener) {
    return widget == nullptr ? engine::Subscription()
                             : widget->onValueChanged.Subscribe(std::move(listener));
}

template <class Listener>
engine::Subscription ListenClick(engine::Button* button, Listener listener) {
    return button == nullptr ? engine::Subscription()
                             : button->onClick.Subscribe(std::move(listener));
}

}  // namespace

void ConsentScreenController::OnCreate() {
    BaseScreenController::OnCreate();
    currentView = dynamic_cast<ConsentScreenView*>(view);
}

void ConsentScreenController::OnFirstFrame() {
    BaseScreenController::OnFirstFrame();
    // A page first built to change the choices later has had its Init already: it stays on the
    // settings sub-page.
    ShowConsentText(!showToggles);
}

void ConsentScreenController::Init(std::shared_ptr<PageConfig> cfg) {
    BaseScreenController::Init(cfg);
    onClose = cfg->OptionalCallback(kOnCloseKey);
    const bool wasReopened = reopened;
    reopened = cfg->TryReadString(kSubPageKey) == kSettingsSubPage;
    if (!reopened) {
        // A start-up request after a later opening begins, as at the first frame, with the text.
        if (wasReopened) {
            showToggles = false;
            ShowConsentText(true);
        }
        return;
    }
    ShowStoredChoices();
    showToggles = true;
    ShowConsentText(false);
}

bool ConsentScreenController::OnBackKey() {
    if (!reopened)
        return BaseScreenController::OnBackKey();
    soundsManager->PlayClick();
    GoBack();
    return true;
}

void ConsentScreenController::ShowStoredChoices() {
    if (currentView == nullptr)
        return;
    if (auto* toggle = currentView->AdmobToggle())
        toggle->SetIsOnWithoutNotify(adsManager->IsPersonalizeAdmobAds());
    if (auto* toggle = currentView->UnityAdsToggle())
        toggle->SetIsOnWithoutNotify(adsManager->IsPersonalizeUnityAds());
}

void ConsentScreenController::ShowConsentText(bool show) {
    if (currentView == nullptr)
        return;
    SetActive(currentView->SettingsTextHeader(), !show);
    SetActive(currentView->MainSubPage(), show);
    SetActive(currentView->SettingsSubPage(), !show);
    UpdateAcceptLabel(show);
}

void ConsentScreenController::UpdateAcceptLabel(bool consentText) {
    engine::Button* button = currentView != nullptr ? currentView->AcceptButton() : nullptr;
    if (button == nullptr || button->labelGraphic == nullptr)
        return;
    auto* label = button->labelGraphic->GetComponent<engine::LocalizedText>();
    if (label == nullptr)
        return;
    const char* key = consentText ? kAcceptKey : kSaveKey;
    if (label->key == key)
        return;
    label->key = key;
    label->Refresh();
}

void ConsentScreenController::ShowToggles() {
    const bool wasShowing = showToggles;
    showToggles = !showToggles;
    if (wasShowing) {
        if (currentView != nullptr)
            SetActive(currentView->SettingsTextHeader(), false);
        ShowConsentText(true);
    } else {
        ShowConsentText(false);
    }
}

void ConsentScreenController::Subscribe() {
    BaseScreenController::Subscribe();
    if (currentView == nullptr)
        return;
    ListenWhileActive(Listen(currentView->AdmobToggle(),
                             [this](bool on) { adsManager->SetIsPersonalizeAdmobAds(on); }));
    ListenWhileActive(Listen(currentView->UnityAdsToggle(),
                             [this](bool on) { adsManager->SetIsPersonalizeUnityAds(on); }));
    ListenWhileActive(ListenClick(currentView->SettingsButton(), [this] {
        soundsManager->PlayClick();
        ShowToggles();
    }));
    ListenWhileActive(ListenClick(currentView->AcceptButton(), [this] { OnAcceptButtonClick(); }));
    ListenWhileActive(
        ListenClick(currentView->AdmobPolicyButton(), [this] { OpenPolicy(kAdmobPolicyUrl); }));
    ListenWhileActive(
        ListenClick(currentView->UnityPolicyButton(), [this] { OpenPolicy(kUnityPolicyUrl); }));
}

void ConsentScreenController::OnAcceptButtonClick() {
    soundsManager->PlayClick();
    if (auto* toggle = currentView->AdmobToggle())
        adsManager->SetIsPersonalizeAdmobAds(toggle->IsOn());
    if (auto* toggle = currentView->UnityAdsToggle())
        adsManager->SetIsPersonalizeUnityAds(toggle->IsOn());
    if (reopened) {
        // The page that opened this one comes back, as it was.
        GoBack();
        return;
    }
    // Hidden first: the continuation may open the next page.
    std::function<void()> continuation = onClose;
    windowsManager->HideConsentPage();
    if (continuation)
        continuation();
}

void ConsentScreenController::OpenPolicy(const char* address) {
    soundsManager->PlayClick();
    browser->Open(address);
}

}  // namespace CoreV2::UI::ConsentScreen
