// InstallScreenController: the install page of one mod, with its two ways to install.
//
// Automatic: the game bridge is asked whether Minecraft is installed; if so, the saving popup is
// shown and, at the end of the next frame, the add-on is copied and opened in another app. The
// install-result page follows once the program that got the file has taken it (exited 0, or
// still runs after kOpenerVerdictSeconds: a game launcher stays open). A failed copy, an opener
// that cannot start and one that exits with a failure each leave the player on this page under
// "msg_install_failed", to try again or take the other way. A game that is not installed shows
// "msg_not_installed"; a plugin that cannot be asked shows "msg_check_failed" (the game may well
// be installed).
//
// Manual: the saving popup is shown and, 0.1 s later, the add-on is copied and handed to the
// plugin with its save name. The plugin's report ends the popup (AppCore): a save shows the
// result page, a failure leaves this page under "file_not_saved". When the plugin is never
// reached, the same failure path runs at once, so the popup never stays. While either install
// is pending (the saving popup is up), presses of either install button do nothing.
//
// UI thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "app/catalog/mod_description.h"
#include "app/ui/pages/install/install_screen_base_controller.h"
#include "engine/scene/signal.h"

namespace CoreV2::Core {
class AppCore;
}

namespace CoreV2::UI::InstallScreen {

class InstallScreenView;

class InstallScreenController : public InstallScreenBaseController {
  public:
    static constexpr std::string_view kNotInstalledKey = "msg_not_installed";
    static constexpr std::string_view kCheckFailedKey = "msg_check_failed";
    static constexpr std::string_view kInstallFailedKey = "msg_install_failed";
    // How long a program that got the file may run before it counts as having taken it (real
    // time: it is another program). One that fails within it is a failed install.
    static constexpr double kOpenerVerdictSeconds = 2.0;

    InstallScreenView* currentView = nullptr;
    // Injected.
    CoreV2::Core::AppCore* appCore = nullptr;

    // Reads "id".
    void Init(std::shared_ptr<PageConfig> cfg) override;

    std::int32_t ModId() const { return modId; }
    // True from an install's press until its outcome is shown: while the saving popup is up.
    bool IsInstallPending() const;

    void OnInstallAutoButtonClick();
    void OnInstallManuallyButtonClick();

  protected:
    void OnCreate() override;
    void Subscribe() override;

    // At the end of the frame: copies the mod's add-on and opens it in another app, then shows
    // the result page or the failure once the opener's outcome is known.
    engine::Routine InstallAutoJob();
    // After 0.1 s: copies the add-on and hands it to the plugin with its save name.
    engine::Routine InstalModManuallyJob(ModDescription md);

  private:
    void ShowMessage(std::string_view key);

    // Ends the automatic install's wait: the result page, or the failure over this page.
    void EndAutoInstall(bool handedOver);

    std::int32_t modId = 0;
};

}  // namespace CoreV2::UI::InstallScreen
