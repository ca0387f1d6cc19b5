// VersionsPopupController: the game-versions popup of one mod, the gate before the install page.
// Its install button offers a rewarded ad; once the ad flow has reported back, the wait overlay
// shows for waitSeconds and the install page of the mod opens. UI thread only, except the ad
// flow's callback, which only posts.
#pragma once

#include <cstdint>
#include <memory>

#include "app/ui/base/base_screen_controller_with_header.h"
#include "engine/scene/signal.h"

namespace engine {
class LocalizationService;
}
namespace CoreV2::Core {
class AppCore;
}

namespace CoreV2::UI::VersionsPopup {

class VersionsPopupView;

class VersionsPopupController : public BaseScreenControllerWithHeader {
  public:
    // How long the wait overlay shows before the install page opens.
    static constexpr double waitSeconds = 3.0;

    VersionsPopupView* currentView = nullptr;
    // Injected.
    engine::LocalizationService* localization = nullptr;
    CoreV2::Core::AppCore* appCore = nullptr;

    // Keeps the request, reads "id" and shows the mod's versions text.
    void Init(std::shared_ptr<PageConfig> cfg) override;

    std::int32_t ModId() const { return modId; }
    // The back key closes the popup as its close button does. While the wait overlay is shown it
    // covers that button, so the press is taken and does nothing: the install page still opens.
    bool OnBackKey() override;

  protected:
    void OnCreate() override;
    // The base activation, then the wait overlay hidden.
    void Enabled() override;
    void Subscribe() override;

  private:
    // The install button: the click sound, then the watch-ad popup in place of this one; a mod
    // the ad already unlocked in this run goes straight to its install page.
    void OnSettingsButtonClick();
    // Sets "versions_" and id + 1 as the text and starts the layout refresh.
    void InitText();
    // The text label is sized to its text one frame before the scroll content is sized to it.
    engine::Routine UpdateScrollView();
    // Shows the wait overlay, waits, then opens the install page of the mod.
    engine::Routine WaitJob();

    std::shared_ptr<PageConfig> cfg;
    std::int32_t modId = 0;
};

}  // namespace CoreV2::UI::VersionsPopup
