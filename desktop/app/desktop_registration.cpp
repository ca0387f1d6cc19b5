#include "desktop/app/desktop_registration.h"

#include "app/ads/ads_manager.h"
#include "app/registration/app_registration.h"
#include "desktop/app/demo_ad_buttons.h"
#include "desktop/app/demo_page_indicator.h"
#include "desktop/app/demo_review_button.h"
#include "desktop/app/demo_tap_counter.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/asset_store.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/snap_pager.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_components.h"

namespace desktop {

void RegisterDemoComponents(engine::ComponentRegistry& registry) {
    registry.Register<DemoTapCounter>("DemoTapCounter")
        .Field("button", &DemoTapCounter::button)
        .Field("label", &DemoTapCounter::label)
        .Field("prefix", &DemoTapCounter::prefix);
    registry.Register<DemoPageIndicator>("DemoPageIndicator")
        .Field("pager", &DemoPageIndicator::pager)
        .Field("label", &DemoPageIndicator::label)
        .Field("prefix", &DemoPageIndicator::prefix);
    registry.Register<DemoAdButtons>("DemoAdButtons")
        .Field("interstitialButton", &DemoAdButtons::interstitialButton)
        .Field("rewardedButton", &DemoAdButtons::rewardedButton)
        .Field("bannerButton", &DemoAdButtons::bannerButton)
        .Field("status", &DemoAdButtons::status)
        .Inject(&DemoAdButtons::adsManager, "AdsManager");
    registry.Register<DemoReviewButton>("DemoReviewButton")
        .Field("button", &DemoReviewButton::button);
}

void RegisterDesktopComponents(engine::ComponentRegistry& registry, engine::AssetStore& assets) {
    engine::RegisterUiComponents(registry);
    engine::RegisterAudioComponents(registry);
    RegisterAppComponents(registry, assets);
    RegisterDemoComponents(registry);
    engine::RegisterAudioLoaders(assets);
}

}  // namespace desktop
