// InstallScreenView: the install page's two choices, automatic and manual. UI thread only.
#pragma once

#include "app/ui/base/view_widgets.h"
#include "app/ui/pages/install/install_screen_view_base.h"

namespace CoreV2::UI::InstallScreen {

// The widgets, as (type, field, accessor).
#define INSTALL_SCREEN_VIEW_WIDGETS(WIDGET)                     \
    /* opens the add-on in the game */                          \
    WIDGET(engine::Button*, installModButton, InstallModButton) \
    /* saves it for the user to import */                       \
    WIDGET(engine::Button*, installModManuallyButton, InstallModManuallyButton)

class InstallScreenView : public InstallScreenViewBase {
    MODSHELF_VIEW_WIDGETS(InstallScreenView, INSTALL_SCREEN_VIEW_WIDGETS)
};

#undef INSTALL_SCREEN_VIEW_WIDGETS

}  // namespace CoreV2::UI::InstallScreen
