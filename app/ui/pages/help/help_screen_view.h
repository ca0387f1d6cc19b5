// HelpScreenView: the instructions page's widgets: the close button (from its base) and the
// button to the privacy policy. UI thread only.
#pragma once

#include "app/ui/base/base_screen_view_with_close.h"
#include "app/ui/base/view_widgets.h"

namespace engine {
class Button;
}

namespace CoreV2::UI::HelpScreen {

// The widgets, as (type, field, accessor).
#define HELP_SCREEN_VIEW_WIDGETS(WIDGET) \
    WIDGET(engine::Button*, policyBtn, PolicyBtn) /* opens the privacy policy */

class HelpScreenView : public BaseScreenViewWithClose {
    MODSHELF_VIEW_WIDGETS(HelpScreenView, HELP_SCREEN_VIEW_WIDGETS)
};

#undef HELP_SCREEN_VIEW_WIDGETS

}  // namespace CoreV2::UI::HelpScreen
