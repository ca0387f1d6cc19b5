// LoadingScreenView: the loading page's widgets: the percentage label and the spinner. UI thread
// only.
#pragma once

#include "app/ui/base/base_screen_view.h"
#include "app/ui/base/view_widgets.h"

namespace engine {
class SpriteAnimation;
class Text;
}  // namespace engine

namespace CoreV2::UI::LoadingScreen {

// The widgets, as (type, field, accessor).
#define LOADING_SCREEN_VIEW_WIDGETS(WIDGET)           \
    WIDGET(engine::Text*, progressText, ProgressText) \
    WIDGET(engine::SpriteAnimation*, spinner, Spinner) /* paused while the page waits */

class LoadingScreenView : public BaseScreenView {
    MODSHELF_VIEW_WIDGETS(LoadingScreenView, LOADING_SCREEN_VIEW_WIDGETS)
};

#undef LOADING_SCREEN_VIEW_WIDGETS

}  // namespace CoreV2::UI::LoadingScreen
