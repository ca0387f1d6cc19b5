// ConsentScreenController: asks whether the two ad networks may personalise their ads. Each toggle
// change is stored at once; accept stores both positions, hides the page and then runs the
// request's "onClose". UI thread only.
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

    ConsentScreenView* currentView = nullptr;
    // From the request's "onClose"; empty when the request has none.
    std::function<void()> onClose;
    // True while the settings sub-page is shown.
    bool showToggles = false;
    // Injected: opens the policy pages.
    engine::BrowserOpener* browser = nullptr;

    void Init(std::shared_ptr<PageConfig> cfg) override;

  protected:
    void OnCreate() override;
    // The main sub-page at the first frame.
    void OnFirstFrame() override;
    void Subscribe() override;

  private:
    void ShowConsentText(bool show);
    void ShowToggles();
    void OnAcceptButtonClick();
    void OpenPolicy(const char* address);
};

}  // namespace CoreV2::UI::ConsentScreen
