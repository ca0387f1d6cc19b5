// InstallScreenController: the install page of one mod, with its two ways to install.
//
// Automatic: the game bridge is asked whether Minecraft is installed; if so, the install-result
// page is shown at once and, at the end of the next frame, the add-on is copied and opened in
// another app. A failed copy or open shows "msg_install_failed" over the result page; a game
// that is not installed shows "msg_not_installed"; a plugin that cannot be asked shows
// "msg_check_failed" (the game may well be installed).
//
// Manual: the saving popup is shown and, 0.1 s later, the add-on is copied and handed to the
// plugin with its save name. The plugin's report ends the popup (AppCore). When the plugin is
// never reached, the same failure path runs at once, so the popup never stays. While a manual
// install is pending, presses of either install button do nothing.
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

    InstallScreenView* currentView = nullptr;
    // Injected.
    CoreV2::Core::AppCore* appCore = nullptr;

    // Reads "id".
    void Init(std::shared_ptr<PageConfig> cfg) override;

    std::int32_t ModId() const { return modId; }
    // True from a manual install's press until the page is hidden (the save report hides it) or
    // the install failed before reaching the plugin.
    bool IsManualInstallPending() const { return manualPending; }

    void OnInstallAutoButtonClick();
    void OnInstallManuallyButtonClick();

  protected:
    void OnCreate() override;
    void Disabled() override;
    void Subscribe() override;

    // At the end of the frame: copies the mod's add-on and opens it in another app.
    engine::Routine InstallAutoJob();
    // After 0.1 s: copies the add-on and hands it to the plugin with its save name.
    engine::Routine InstalModManuallyJob(ModDescription md);

  private:
    void ShowMessage(std::string_view key);

    std::int32_t modId = 0;
    bool manualPending = false;
};

}  // namespace CoreV2::UI::InstallScreen
