// UniversalMessageController: the message popup. Each opening shows the text of its request's
// "locKey" in the selected language; the confirm button hides the popup, leaving the page beneath
// as it was. UI thread only.
#pragma once

#include <memory>

#include "app/ui/base/base_screen_controller.h"
#include "engine/scene/signal.h"

namespace engine {
class LocalizationService;
}

namespace CoreV2::UI::UniversalMessage {

class UniversalMessageView;

class UniversalMessageController : public BaseScreenController {
  public:
    static constexpr const char* kLocKey = "locKey";
    static constexpr const char* kTable = "Translations";
    // The messages the app shows.
    static constexpr const char* kFileSavedKey = "file_saved";
    static constexpr const char* kNotInstalledKey = "msg_not_installed";

    UniversalMessageView* currentView = nullptr;
    // Injected.
    engine::LocalizationService* localization = nullptr;

    // Shows the text of the request's "locKey"; a request without it fails the opening (the
    // navigator logs it).
    void Init(std::shared_ptr<PageConfig> cfg) override;
    void OnYesButtonClick();
    // The back key confirms the message, as the confirm button does while it is shown and
    // pressable.
    bool OnBackKey() override;

  protected:
    void OnCreate() override;
    void Subscribe() override;
};

}  // namespace CoreV2::UI::UniversalMessage
