// InstallScreenResultController: the install-result page, shown after a success only. It says
// what happened on the road taken: after a manual save, the file's name in Downloads and how to
// import it from there; after an automatic install, that the file was handed to the game. Back
// to the main menu after an interstitial (with the banner shown), the instructions page, or the
// store's review request; the back button goes back as on the install page. UI thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "app/ui/pages/install/install_screen_base_controller.h"
#include "engine/scene/signal.h"

namespace CoreV2::UI::InstallScreen {

class InstallResultScreenView;

class InstallScreenResultController : public InstallScreenBaseController {
  public:
    // The texts of each road.
    static constexpr std::string_view kOpenedTextKey = "installresult_opened_text";
    static constexpr std::string_view kOpenedHelpKey = "installresult_help";
    static constexpr std::string_view kSavedTextKey = "installresult_saved_text";
    static constexpr std::string_view kSavedHelpKey = "installresult_saved_help";
    static constexpr std::string_view kOpenedHeaderKey = "installresult_sent_header";
    static constexpr std::string_view kSavedHeaderKey = "installresult_saved_header";

    InstallResultScreenView* currentView = nullptr;

    // Reads "road" ("saved" after a manual save, else the automatic install) and "savedFile".
    void Init(std::shared_ptr<PageConfig> cfg) override;

    bool ShowsSavedFile() const { return savedRoad; }
    // What the rate-us button asks for: the store's review request. Tests replace it.
    std::function<void()> requestReview;

    void OnBackToModsButtonClick();
    void OnRateUsButtonClick();
    // Opens the instructions over this page, so that back returns here.
    void OnHowToLinkClick();

  protected:
    void OnCreate() override;
    void Subscribe() override;

    // Hides both install pages, shows the main menu and the banner, then waits a frame.
    engine::Routine BackToModsJob();

  private:
    bool savedRoad = false;
    // Set by the link's tap until the page is shown again.
    bool openingInstructions = false;
};

}  // namespace CoreV2::UI::InstallScreen
