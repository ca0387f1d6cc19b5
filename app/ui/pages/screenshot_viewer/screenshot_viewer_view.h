// ScreenshotViewerView: the widgets of the full-screen screenshot viewer: the pager of pictures,
// the panel built per picture, and the close button. UI thread only.
#pragma once

#include <memory>

#include "app/ui/base/base_screen_view.h"
#include "app/ui/base/view_widgets.h"

namespace engine {
class Button;
class SnapPager;
struct SceneTemplate;
}  // namespace engine

namespace CoreV2::UI::ScreenshotViewer {

// The widgets, as (type, field, accessor).
#define SCREENSHOT_VIEWER_VIEW_WIDGETS(WIDGET)                                         \
    WIDGET(engine::SnapPager*, scrollSnap, ScrollSnap) /* the pictures, one a panel */ \
    /* One picture's panel (a ScrollSnapImage on its root), built once per picture. */ \
    WIDGET(std::shared_ptr<engine::SceneTemplate>, itemTemplate, ItemTemplate)         \
    WIDGET(engine::Button*, closeButton, CloseButton) /* back to the description page */

// The viewer goes back without the close sequence of the pages with a header: looking at a
// screenshot more closely is no page change that an interstitial should follow.
class ScreenshotViewerView : public BaseScreenView {
    MODSHELF_VIEW_WIDGETS(ScreenshotViewerView, SCREENSHOT_VIEWER_VIEW_WIDGETS)
};

#undef SCREENSHOT_VIEWER_VIEW_WIDGETS

}  // namespace CoreV2::UI::ScreenshotViewer
