#include "app/ui/base/base_screen_controller.h"
#include "app/ui/base/base_screen_view.h"
#include "app/ui/base/page_registration.h"
#include "app/ui/pages/loading/loading_screen_controller.h"
#include "app/ui/pages/loading/loading_screen_view.h"
#include "engine/ui/back_key_router.h"
#include "engine/ui/sprite_animation.h"
#include "engine/ui/text.h"

// The loading page is authored in the start scene rather than served by the navigator, so it
// registers no template.
void RegisterLoadingPage(PageRegistration& page) {
    using namespace CoreV2::UI;
    using namespace CoreV2::UI::LoadingScreen;
    page.View<LoadingScreenView, BaseScreenView>("LoadingScreenView");
    page.Controller<LoadingScreenController, BaseScreenController>("LoadingScreenController")
        .InjectOptional("backKeys", &LoadingScreenController::backKeys, "BackKeyRouter");
}
