#include "app/ui/pages/consent/consent_screen_controller.h"

#include "app/ads/ads_manager.h"
#include "app/core/sounds_manager.h"
#include "app/navigation/page_config.h"
#include "app/navigation/windows_manager.h"
#include "app/ui/pages/consent/consent_screen_view.h"
#include "engine/os/browser_opener.h"
#include "engine/ui/button.h"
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
    ShowConsentText(true);
}

void ConsentScreenController::Init(std::shared_ptr<PageConfig> cfg) {
    BaseScreenController::Init(cfg);
    onClose = cfg->OptionalCallback(kOnCloseKey);
}

void ConsentScreenController::ShowConsentText(bool show) {
    if (currentView == nullptr)
        return;
    SetActive(currentView->SettingsTextHeader(), !show);
    SetActive(currentView->MainSubPage(), show);
    SetActive(currentView->SettingsSubPage(), !show);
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
