// WatchAdScreenView: the two buttons of the popup that offers a rewarded ad. UI thread only.
#pragma once

#include "app/ui/base/base_screen_view.h"
#include "app/ui/base/view_widgets.h"

namespace engine {
class Button;
}

namespace CoreV2::UI::WatchAdScreen {

// The widgets, as (type, field, accessor).
#define WATCH_AD_SCREEN_VIEW_WIDGETS(WIDGET)                           \
    WIDGET(engine::Button*, yesButton, YesButton) /* accepts the ad */ \
    WIDGET(engine::Button*, noButton, NoButton)   /* declines */

class WatchAdScreenView : public BaseScreenView {
    MODSHELF_VIEW_WIDGETS(WatchAdScreenView, WATCH_AD_SCREEN_VIEW_WIDGETS)
};

#undef WATCH_AD_SCREEN_VIEW_WIDGETS

}  // namespace CoreV2::UI::WatchAdScreen
