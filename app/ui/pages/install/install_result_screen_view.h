// InstallResultScreenView: the install-result page's account of what happened, its link to the
// instructions, its way back to the main menu and its rate-us button. UI thread only.
#pragma once

#include "app/ui/base/view_widgets.h"
#include "app/ui/pages/install/install_screen_view_base.h"

namespace engine {
class LocalizedText;
class Text;
}  // namespace engine

namespace CoreV2::UI::InstallScreen {

// The widgets, as (type, field, accessor).
#define INSTALL_RESULT_SCREEN_VIEW_WIDGETS(WIDGET)                                               \
    WIDGET(engine::Button*, backToModsButton, BackToModsButton) /* back to the main menu */      \
    WIDGET(engine::Button*, rateUsButton, RateUsButton)         /* the store's review request */ \
    WIDGET(engine::LocalizedText*, resultText, ResultText)      /* what happened on the road */  \
    WIDGET(engine::Text*, savedFileText, SavedFileText)      /* the file saved into Downloads */ \
    WIDGET(engine::LocalizedText*, helpText, HelpText)       /* what to do next */               \
    WIDGET(engine::LocalizedText*, headerTitle, HeaderTitle) /* the header names the outcome */  \
    WIDGET(engine::Button*, howToLink, HowToLink)            /* opens the instructions page */

class InstallResultScreenView : public InstallScreenViewBase {
    MODSHELF_VIEW_WIDGETS(InstallResultScreenView, INSTALL_RESULT_SCREEN_VIEW_WIDGETS)
};

#undef INSTALL_RESULT_SCREEN_VIEW_WIDGETS

}  // namespace CoreV2::UI::InstallScreen
