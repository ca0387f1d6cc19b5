#include "app/ui/pages/watch_ad/watch_ad_registration.h"

#include "app/ui/pages/watch_ad/watch_ad_screen_controller.h"
#include "app/ui/pages/watch_ad/watch_ad_screen_view.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/button.h"

void RegisterWatchAdPageComponents(engine::ComponentRegistry& registry) {
    using namespace CoreV2::UI::WatchAdScreen;
    registry.Register<WatchAdScreenView>("WatchAdScreenView")
        .Base<CoreV2::UI::BaseScreenView>()
        .Field("yesButton", &WatchAdScreenView::yesButton)
        .Field("noButton", &WatchAdScreenView::noButton);
    registry.Register<WatchAdScreenController>("WatchAdScreenController")
        .Base<CoreV2::UI::BaseScreenController>();
}
