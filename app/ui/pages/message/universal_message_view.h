// UniversalMessageView: the message popup's widgets: the message label and the confirm button.
// UI thread only.
#pragma once

#include "app/ui/base/base_screen_view.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace CoreV2::UI::UniversalMessage {

class UniversalMessageView : public BaseScreenView {
  public:
    // Authored.
    engine::Text* messageText = nullptr;
    engine::Button* yesButton = nullptr;

    engine::Text* MessageText() const { return messageText; }
    engine::Button* YesButton() const { return yesButton; }
};

}  // namespace CoreV2::UI::UniversalMessage
