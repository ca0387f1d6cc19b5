// InstallScreenViewBase: the widget both install pages share, their back button. UI thread only.
#pragma once

#include "app/ui/base/base_screen_view.h"
#include "app/ui/base/view_widgets.h"

namespace engine {
class Button;
}

namespace CoreV2::UI::InstallScreen {

// The widgets, as (type, field, accessor).
#define INSTALL_SCREEN_VIEW_BASE_WIDGETS(WIDGET) WIDGET(engine::Button*, backButton, BackButton)

class InstallScreenViewBase : public BaseScreenView {
    MODSHELF_VIEW_WIDGETS(InstallScreenViewBase, INSTALL_SCREEN_VIEW_BASE_WIDGETS)
};

#undef INSTALL_SCREEN_VIEW_BASE_WIDGETS

}  // namespace CoreV2::UI::InstallScreen
