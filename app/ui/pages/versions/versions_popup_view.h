// VersionsPopupView: the widgets of the game-versions popup: the versions text in a scroll, the
// install button and the wait overlay. UI thread only.
#pragma once

#include "app/ui/base/base_screen_view_with_header.h"
#include "app/ui/base/view_widgets.h"

namespace engine {
class Button;
class ContentSizeFitter;
class SceneObject;
class Text;
}  // namespace engine

namespace CoreV2::UI::VersionsPopup {

// The widgets, as (type, field, accessor).
#define VERSIONS_POPUP_VIEW_WIDGETS(WIDGET)                                        \
    /* the versions list, inside the scroll's content */                           \
    WIDGET(engine::Text*, versionsText, VersionsText)                              \
    /* starts the way to the install page */                                       \
    WIDGET(engine::Button*, installButton, InstallButton)                          \
    /* shown during the wait before the install page */                            \
    WIDGET(engine::SceneObject*, waitPage, WaitPage)                               \
    /* the scroll content's fitter */                                              \
    WIDGET(engine::ContentSizeFitter*, scrollViewSizeFitter, ScrollViewSizeFitter) \
    /* the text label's fitter */                                                  \
    WIDGET(engine::ContentSizeFitter*, textSizeFitter, TextSizeFitter)

class VersionsPopupView : public BaseScreenViewWithHeader {
    MODSHELF_VIEW_WIDGETS(VersionsPopupView, VERSIONS_POPUP_VIEW_WIDGETS)
};

#undef VERSIONS_POPUP_VIEW_WIDGETS

}  // namespace CoreV2::UI::VersionsPopup
