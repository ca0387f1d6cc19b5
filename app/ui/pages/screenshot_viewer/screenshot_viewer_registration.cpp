/*
 * Registers the screenshot viewer's JSON template, view and controller for its page type, using
 * the plain page bases and not the header variants.
 */
#include "app/core/sounds_manager.h"
#include "app/ui/base/base_screen_controller.h"
#include "app/ui/base/base_screen_view.h"
#include "app/ui/base/page_registration.h"
#include "app/ui/pages/screenshot_viewer/screenshot_viewer_controller.h"
#include "app/ui/pages/screenshot_viewer/screenshot_viewer_view.h"
#include "engine/scene/scene_template.h"
#include "engine/ui/button.h"
#include "engine/ui/snap_pager.h"

void RegisterScreenshotViewerPage(PageRegistration& page) {
    using namespace CoreV2::UI;
    using namespace CoreV2::UI::ScreenshotViewer;
    page.Template(PageType::ScreenshotViewer, "pages/screenshot_viewer.json");
    // The second argument has to be the base the class really derives from, here BaseScreenView
    // directly.
    page.View<ScreenshotViewerView, BaseScreenView>("ScreenshotViewerView");
    page.Controller<ScreenshotViewerController, BaseScreenController>("ScreenshotViewerController");
}
