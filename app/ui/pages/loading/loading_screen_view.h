// LoadingScreenView: the loading page's widgets: the percentage label. UI thread only.
#pragma once

#include "app/ui/base/base_screen_view.h"
#include "app/ui/base/view_widgets.h"

namespace engine {
class Text;
}

namespace CoreV2::UI::LoadingScreen {

// The widgets, as (type, field, accessor).
#define LOADING_SCREEN_VIEW_WIDGETS(WIDGET) WIDGET(engine::Text*, progressText, ProgressText)

class LoadingScreenView : public BaseScreenView {
    MODSHELF_VIEW_WIDGETS(LoadingScreenView, LOADING_SCREEN_VIEW_WIDGETS)
};

#undef LOADING_SCREEN_VIEW_WIDGETS

}  // namespace CoreV2::UI::LoadingScreen
