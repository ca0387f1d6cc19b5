/*
 * Drives the consent page: the request picks the sub-page, the toggles write choices to the ads
 * manager, and the accept button ends the page. showToggles records which sub-page is up, and
 * reopened whether this is a later visit. ShowConsentText turns that state into visible nodes and
 * a button label. Init can run before the first frame, so OnFirstFrame draws from showToggles
 * instead of assuming the consent text.
 */
#include "app/ui/pages/consent/consent_screen_controller.h"

#include "app/ads/ads_manager.h"
#include "app/core/sounds_manager.h"
#include "app/navigation/page_config.h"
#include "app/navigation/windows_manager.h"
#include "app/ui/pages/consent/consent_screen_view.h"
#include "engine/log/log.h"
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

// Gives 0 for a missing widget, the value the id fields start with, so the caller can store the
// result without a test.
template <class Widget, class Listener>
engine::ListenerId Listen(Widget* widget, Listener listener) {
    return widget == nullptr ? 0 : widget->onValueChanged.Add(std::move(listener));
}

template <class Listener>
engine::ListenerId ListenClick(engine::Button* button, Listener listener) {
    return button == nullptr ? 0 : button->onClick.Add(std::move(listener));
}

// The id is cleared after the removal so that a stale one is not used again.
template <class Signal>
void Forget(Signal& signal, engine::ListenerId& id) {
    signal.Remove(id);
    id = 0;
}

}  // namespace

void ConsentScreenController::OnCreate() {
    BaseScreenController::OnCreate();
    // Null when the view is of another type; Subscribe then connects none of the page's own
    // listeners.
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
    // Read before reopened is overwritten: only the change from a later opening to a start-up
    // request has to put the consent text back.
    const bool wasReopened = reopened;
    // A value other than "settings" counts as a start-up request.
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
    if (soundsManager != nullptr)
        soundsManager->PlayClick();
    GoBack();
    return true;
}

// With the view or the ads manager missing, the toggles keep the positions they have.
void ConsentScreenController::ShowStoredChoices() {
    if (currentView == nullptr || adsManager == nullptr)
        return;
    if (auto* toggle = currentView->AdmobToggle())
        toggle->SetIsOnWithoutNotify(adsManager->IsPersonalizeAdmobAds());
    if (auto* toggle = currentView->UnityAdsToggle())
        toggle->SetIsOnWithoutNotify(adsManager->IsPersonalizeUnityAds());
}

// The header and the settings sub-page take the opposite of the main sub-page, so one flag keeps
// all three in step. It does not change showToggles; callers must keep that the opposite of show.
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
    // The translated text is a component on the same node as the button's label graphic, so the
    // key is changed there and not on the graphic.
    auto* label = button->labelGraphic->GetComponent<engine::LocalizedText>();
    if (label == nullptr)
        return;
    const char* key = consentText ? kAcceptKey : kSaveKey;
    if (label->key == key)
        return;
    // The key must be in place before Refresh, which is called to bring the shown text in line
    // with it.
    label->key = key;
    label->Refresh();
}

void ConsentScreenController::ShowToggles() {
    // The old state is kept because the flag flips before it is used: with the toggles up,
    // showToggles goes from true to false and the consent text is shown.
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

// The base subscribes first here and unsubscribes last in Unsubscribe. The ids are kept in fields
// because Unsubscribe needs them to remove these listeners, which capture this.
void ConsentScreenController::Subscribe() {
    BaseScreenController::Subscribe();
    if (currentView == nullptr)
        return;
    admobToggleListener = Listen(currentView->AdmobToggle(), [this](bool on) {
        if (adsManager != nullptr)
            adsManager->SetIsPersonalizeAdmobAds(on);
    });
    unityToggleListener = Listen(currentView->UnityAdsToggle(), [this](bool on) {
        if (adsManager != nullptr)
            adsManager->SetIsPersonalizeUnityAds(on);
    });
    settingsListener = ListenClick(currentView->SettingsButton(), [this] {
        if (soundsManager != nullptr)
            soundsManager->PlayClick();
        ShowToggles();
    });
    acceptListener = ListenClick(currentView->AcceptButton(), [this] { OnAcceptButtonClick(); });
    admobPolicyListener =
        ListenClick(currentView->AdmobPolicyButton(), [this] { OpenPolicy(kAdmobPolicyUrl); });
    unityPolicyListener =
        ListenClick(currentView->UnityPolicyButton(), [this] { OpenPolicy(kUnityPolicyUrl); });
}

// Looks each widget up again and removes only the listener added by this controller, leaving
// others on the same signal in place.
void ConsentScreenController::Unsubscribe() {
    if (currentView != nullptr) {
        if (auto* toggle = currentView->AdmobToggle())
            Forget(toggle->onValueChanged, admobToggleListener);
        if (auto* toggle = currentView->UnityAdsToggle())
            Forget(toggle->onValueChanged, unityToggleListener);
        if (auto* button = currentView->SettingsButton())
            Forget(button->onClick, settingsListener);
        if (auto* button = currentView->AcceptButton())
            Forget(button->onClick, acceptListener);
        if (auto* button = currentView->AdmobPolicyButton())
            Forget(button->onClick, admobPolicyListener);
        if (auto* button = currentView->UnityPolicyButton())
            Forget(button->onClick, unityPolicyListener);
    }
    BaseScreenController::Unsubscribe();
}

// Runs only as the accept button's listener, which is added only when there is a view, so
// currentView is not tested. Both positions are stored even if neither toggle was moved; otherwise
// a choice accepted as it stood would never reach the ads manager.
void ConsentScreenController::OnAcceptButtonClick() {
    if (soundsManager != nullptr)
        soundsManager->PlayClick();
    if (adsManager != nullptr) {
        if (auto* toggle = currentView->AdmobToggle())
            adsManager->SetIsPersonalizeAdmobAds(toggle->IsOn());
        if (auto* toggle = currentView->UnityAdsToggle())
            adsManager->SetIsPersonalizeUnityAds(toggle->IsOn());
    }
    if (reopened) {
        // The page that opened this one comes back, as it was.
        GoBack();
        return;
    }
    // Hidden first: the continuation may open the next page.
    std::function<void()> continuation = onClose;
    // The local copy of the callback keeps it usable even if hiding the page changes onClose.
    if (windowsManager != nullptr)
        windowsManager->HideConsentPage();
    if (continuation)
        continuation();
}

// The click is played before the browser is tested, so the press is heard even when no page can be
// opened.
void ConsentScreenController::OpenPolicy(const char* address) {
    if (soundsManager != nullptr)
        soundsManager->PlayClick();
    if (browser == nullptr) {
        engine::log::Error(std::string("ConsentScreenController: no browser to open ") + address);
        return;
    }
    browser->Open(address);
}

}  // namespace CoreV2::UI::ConsentScreen
