/*
 * Binds the watch-ad page type to its template, view and controller. No service is injected here;
 * the controller's two callbacks arrive with each request through Init.
 */
#include "app/ui/base/base_screen_controller.h"
#include "app/ui/base/base_screen_view.h"
#include "app/ui/base/page_registration.h"
#include "app/ui/pages/watch_ad/watch_ad_screen_controller.h"
#include "app/ui/pages/watch_ad/watch_ad_screen_view.h"
#include "engine/ui/button.h"

void RegisterWatchAdPage(PageRegistration& page) {
    using namespace CoreV2::UI;
    using namespace CoreV2::UI::WatchAdScreen;
    page.Template(PageType::WatchAds, "pages/watch_ads.json");
    page.View<WatchAdScreenView, BaseScreenView>("WatchAdScreenView");
    page.Controller<WatchAdScreenController, BaseScreenController>("WatchAdScreenController");
}
