// BaseScreenViewWithClose: a page view with a close button, which may be left empty.
// UI thread only.
#pragma once

#include "app/ui/base/base_screen_view.h"
#include "app/ui/base/view_widgets.h"

namespace engine {
class Button;
}

namespace CoreV2::UI {

// The widgets, as (type, field, accessor). The close button may be empty, and the page then
// closes only through its own buttons.
#define BASE_SCREEN_VIEW_WITH_CLOSE_WIDGETS(WIDGET) \
    WIDGET(engine::Button*, closeButton, CloseButton)

class BaseScreenViewWithClose : public BaseScreenView {
    MODSHELF_VIEW_WIDGETS(BaseScreenViewWithClose, BASE_SCREEN_VIEW_WITH_CLOSE_WIDGETS)
};

#undef BASE_SCREEN_VIEW_WITH_CLOSE_WIDGETS

}  // namespace CoreV2::UI
