// ConsentScreenController: asks whether the two ad networks may personalise their ads. Each toggle
// change is stored at once; accept stores both positions, hides the page and then runs the
// request's "onClose". Opened again later (the request's "subPage" is "settings"), it starts on the
// settings sub-page with the stored choices, and saving goes back to the page that opened it.
// UI thread only.
#pragma once

#include <functional>
#include <memory>

#include "app/ui/base/base_screen_controller.h"
#include "engine/scene/signal.h"

namespace engine {
class BrowserOpener;
}

namespace CoreV2::UI::ConsentScreen {

class ConsentScreenView;

class ConsentScreenController : public BaseScreenController {
  public:
    // The networks' public privacy pages that the two policy buttons open.
    static constexpr const char* kAdmobPolicyUrl = "https://policies.google.com/privacy";
    static constexpr const char* kUnityPolicyUrl = "https://unity.com/legal/privacy-policy";
    static constexpr const char* kOnCloseKey = "onClose";
    // The request key and value that open the page on its settings sub-page.
    static constexpr const char* kSubPageKey = "subPage";
    static constexpr const char* kSettingsSubPage = "settings";
    // The main button's label on each sub-page.
    static constexpr const char* kAcceptKey = "consent_accept";
    static constexpr const char* kSaveKey = "consent_save";

    ConsentScreenView* currentView = nullptr;
    // From the request's "onClose"; empty when the request has none.
    std::function<void()> onClose;
    // True while the settings sub-page is shown.
    bool showToggles = false;
    // True when the page was opened to change the choices later, not at a first start.
    bool reopened = false;
    // Injected: opens the policy pages.
    engine::BrowserOpener* browser = nullptr;

    void Init(std::shared_ptr<PageConfig> cfg) override;
    // Opened again later, the back key goes back to the page that opened it (the choices changed
    // so far stay stored); at a first start the page keeps the press, as its base does.
    bool OnBackKey() override;

  protected:
    void OnCreate() override;
    // The main sub-page at the first frame.
    void OnFirstFrame() override;
    void Subscribe() override;
    void Unsubscribe() override;

  private:
    void ShowConsentText(bool show);
    void ShowToggles();
    // The stored choices onto the toggles, without storing them again.
    void ShowStoredChoices();
    // The main button reads "Save choices" over the toggles, "Accept" over the consent text.
    void UpdateAcceptLabel(bool consentText);
    void OnAcceptButtonClick();
    void OpenPolicy(const char* address);

    engine::ListenerId admobToggleListener = 0;
    engine::ListenerId unityToggleListener = 0;
    engine::ListenerId settingsListener = 0;
    engine::ListenerId acceptListener = 0;
    engine::ListenerId admobPolicyListener = 0;
    engine::ListenerId unityPolicyListener = 0;
};

}  // namespace CoreV2::UI::ConsentScreen
