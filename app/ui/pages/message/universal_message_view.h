// UniversalMessageView: the message popup's widgets: the message label and the confirm button.
// UI thread only.
#pragma once

#include "app/ui/base/base_screen_view.h"
#include "app/ui/base/view_widgets.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace CoreV2::UI::UniversalMessage {

// The widgets, as (type, field, accessor).
#define UNIVERSAL_MESSAGE_VIEW_WIDGETS(WIDGET)      \
    WIDGET(engine::Text*, messageText, MessageText) \
    WIDGET(engine::Button*, yesButton, YesButton)

class UniversalMessageView : public BaseScreenView {
    MODSHELF_VIEW_WIDGETS(UniversalMessageView, UNIVERSAL_MESSAGE_VIEW_WIDGETS)
};

#undef UNIVERSAL_MESSAGE_VIEW_WIDGETS

}  // namespace CoreV2::UI::UniversalMessage
