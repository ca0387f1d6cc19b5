#include <gtest/gtest.h>

#include <memory>

#include "engine/ads/sandbox_admob.h"
#include "engine/ads/ui_ad_presenter.h"
#include "engine/loop/frame_loop.h"
#include "engine/scene/asset_store.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

// A scene with the UI (no canvas), a page under the ads, the widget presenter and the AdMob
// sandbox drawing through it.
struct UiPresenterRig {
    UiPresenterRig() {
        RegisterUiComponents(registry);
        // No injector: the widgets draw nothing without fonts, which this test does not need.
        scene = std::make_unique<Scene>(loop, registry, assets);
        ui = std::make_unique<UiSystem>(*scene, nullptr);
        ui->Scaler().SetSafeAreaInsets({0.0f, 40.0f, 0.0f, 30.0f});
        presenter = std::make_unique<UiAdPresenter>(scene->Root(), loop, &ui->Scaler(),
                                                    &ui->Input().BackKeys());
        admob = std::make_unique<SandboxAdMob>(loop, *presenter);
    }
    ~UiPresenterRig() {
        admob.reset();
        presenter.reset();
        ui.reset();
        scene.reset();
    }
    void Tap(const std::string& path) {
        SceneObject* node = scene->Find(path);
        ASSERT_NE(node, nullptr) << path;
        Rect r = RectLayout::WorldRect(*node);
        Point centre{r.x + r.w / 2, r.y + r.h / 2};
        ui->Input().PointerDown(centre);
        loop.RunFrame();
        ui->Input().PointerUp(centre);
        loop.RunFrame();
    }
    bool Active(const std::string& path) {
        SceneObject* node = scene->Find(path);
        return node != nullptr && node->ActiveInHierarchy();
    }
    void RunFor(double seconds) {
        double end = loop.Clock().Time() + seconds;
        while (loop.Clock().Time() < end)
            loop.RunFrame();
    }
    template <class Ad>
    std::shared_ptr<Ad> Load(void (SandboxAdMob::*load)(const std::string&, const AdRequest&,
                                                        AdLoadCallback<Ad>)) {
        std::shared_ptr<Ad> ad;
        ((*admob).*load)("unit", AdRequest(), [&](std::shared_ptr<Ad> a, auto) { ad = a; });
        for (int i = 0; i < 120 && !ad; ++i)
            loop.RunFrame();
        return ad;
    }

    FrameLoop loop;
    ComponentRegistry registry;
    AssetStore assets{"."};
    std::unique_ptr<Scene> scene;
    std::unique_ptr<UiSystem> ui;
    std::unique_ptr<UiAdPresenter> presenter;
    std::unique_ptr<SandboxAdMob> admob;
};

TEST(UiAdPresenterTest, TheOverlayCoversTheAppAndItsCloseButtonAppearsAfterTheCountdown) {
    UiPresenterRig rig;
    auto ad = rig.Load<InterstitialAd>(&SandboxAdMob::LoadInterstitial);
    ASSERT_TRUE(ad);
    // A page opened after the presenter was built: the overlay must still come out on top.
    rig.scene->Root().CreateChild("Page");
    bool closed = false;
    ad->FullScreenContentClosed().Add([&] { closed = true; });
    ad->Show();
    rig.loop.RunFrame();
    EXPECT_TRUE(rig.Active("AdOverlay"));
    EXPECT_EQ(rig.scene->Root().Children().back().get(), &rig.presenter->Overlay());
    EXPECT_TRUE(rig.Active("AdOverlay/testAdLabel"));
    EXPECT_FALSE(rig.Active("AdOverlay/closeButton"));
    EXPECT_FALSE(rig.Active("AdOverlay/skipButton"));
    rig.RunFor(3.1);
    ASSERT_TRUE(rig.Active("AdOverlay/closeButton"));
    EXPECT_FALSE(closed);
    rig.Tap("AdOverlay/closeButton");
    EXPECT_FALSE(rig.Active("AdOverlay"));
    rig.loop.RunFrame();
    EXPECT_TRUE(closed);
}

TEST(UiAdPresenterTest, SkippingARewardedAdClosesItWithoutTheReward) {
    UiPresenterRig rig;
    auto ad = rig.Load<RewardedAd>(&SandboxAdMob::LoadRewarded);
    ASSERT_TRUE(ad);
    int rewards = 0;
    bool closed = false;
    ad->FullScreenContentClosed().Add([&] { closed = true; });
    ad->Show([&](const Reward&) { ++rewards; });
    rig.loop.RunFrame();
    ASSERT_TRUE(rig.Active("AdOverlay/skipButton"));
    rig.Tap("AdOverlay/skipButton");
    rig.loop.RunFrame();
    EXPECT_TRUE(closed);
    EXPECT_EQ(rewards, 0);
    EXPECT_FALSE(rig.Active("AdOverlay"));
}

// The back key during a full-screen ad is the ad's: before the close button shows it does
// nothing, then it closes the ad as the button does; the page beneath sees neither press, and
// sees the next one once the ad has gone. A rewarded ad closed so keeps its reward.
TEST(UiAdPresenterTest, TheBackKeyActsAsTheAdsCloseButtonOnceItShowsAndNeverReachesThePage) {
    UiPresenterRig rig;
    int pagePresses = 0;
    BackKeyRouter::Registration page = rig.ui->Input().BackKeys().Add(100, [&] {
        ++pagePresses;
        return true;
    });
    auto ad = rig.Load<RewardedAd>(&SandboxAdMob::LoadRewarded);
    ASSERT_TRUE(ad);
    int rewards = 0;
    bool closed = false;
    ad->FullScreenContentClosed().Add([&] { closed = true; });
    ad->Show([&](const Reward&) { ++rewards; });
    rig.loop.RunFrame();
    ASSERT_FALSE(rig.Active("AdOverlay/closeButton"));

    rig.ui->Input().Back();
    rig.loop.RunFrame();
    EXPECT_TRUE(rig.Active("AdOverlay"));
    EXPECT_EQ(pagePresses, 0);

    for (int i = 0; i < 1200 && !rig.Active("AdOverlay/closeButton"); ++i)
        rig.loop.RunFrame();
    ASSERT_TRUE(rig.Active("AdOverlay/closeButton"));
    rig.ui->Input().Back();
    rig.loop.RunFrame();
    EXPECT_FALSE(rig.Active("AdOverlay"));
    rig.loop.RunFrame();
    EXPECT_TRUE(closed);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(pagePresses, 0);

    rig.ui->Input().Back();
    rig.loop.RunFrame();
    EXPECT_EQ(pagePresses, 1);
}

bool Within(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.Right() <= outer.Right() &&
           inner.Bottom() <= outer.Bottom();
}

// A notch, a gesture bar or rounded sides must not hide the controls that end an ad: on such a
// phone the ad could not be closed. Each button is a full touch target inside the safe area, and
// follows a safe area that changes while the ad is shown.
TEST(UiAdPresenterTest, TheSkipAndCloseButtonsLieInsideTheSafeArea) {
    const Insets cases[] = {
        {0.0f, 0.0f, 0.0f, 0.0f},
        {0.0f, 100.0f, 0.0f, 60.0f},
        {40.0f, 140.0f, 60.0f, 90.0f},
    };
    for (const Insets& insets : cases) {
        SCOPED_TRACE(::testing::Message() << insets.left << "," << insets.top << "," << insets.right
                                          << "," << insets.bottom);
        UiPresenterRig rig;
        auto ad = rig.Load<RewardedAd>(&SandboxAdMob::LoadRewarded);
        ASSERT_TRUE(ad);
        ad->Show([](const Reward&) {});
        rig.loop.RunFrame();
        // Set after the ad came up: the buttons follow.
        rig.ui->Scaler().SetSafeAreaInsets(insets);
        rig.loop.RunFrame();
        rig.loop.RunFrame();
        const Rect safe = rig.ui->Scaler().SafeArea();
        ASSERT_TRUE(rig.Active("AdOverlay/skipButton"));
        const Rect skip = RectLayout::WorldRect(*rig.scene->Find("AdOverlay/skipButton"));
        EXPECT_TRUE(Within(skip, safe));
        EXPECT_GE(skip.h, 72.0f);
        EXPECT_NEAR(skip.x + skip.w / 2, safe.x + safe.w / 2, 0.01f);

        for (int i = 0; i < 1200 && !rig.Active("AdOverlay/closeButton"); ++i)
            rig.loop.RunFrame();
        ASSERT_TRUE(rig.Active("AdOverlay/closeButton"));
        const Rect close = RectLayout::WorldRect(*rig.scene->Find("AdOverlay/closeButton"));
        EXPECT_TRUE(Within(close, safe));
        EXPECT_GE(close.w, 72.0f);
        EXPECT_GE(close.h, 72.0f);
        // The backdrop still covers the whole screen, insets included.
        EXPECT_EQ(RectLayout::WorldRect(rig.presenter->Overlay()), rig.ui->Scaler().ScreenRect());
        bool closed = false;
        ad->FullScreenContentClosed().Add([&] { closed = true; });
        rig.Tap("AdOverlay/closeButton");
        rig.loop.RunFrame();
        EXPECT_TRUE(closed);
    }
}

TEST(UiAdPresenterTest, TheBannerSitsAtTheBottomCentreOfTheSafeAreaAndReportsTaps) {
    UiPresenterRig rig;
    auto view = rig.admob->CreateBannerView("banner", AdSize::Banner(), AdPosition::Bottom);
    bool landingPageClosed = false;
    view->FullScreenContentClosed().Add([&] { landingPageClosed = true; });
    view->LoadAd(AdRequest());
    rig.RunFor(0.6);
    ASSERT_TRUE(rig.Active("AdMobBanner"));
    rig.scene->Root().CreateChild("LaterPage");
    rig.loop.RunFrame();
    EXPECT_EQ(rig.scene->Root().Children().back().get(), rig.scene->Find("AdMobBanner"));
    Rect r = RectLayout::WorldRect(*rig.scene->Find("AdMobBanner"));
    Size screen = rig.ui->Scaler().ReferenceSize();
    EXPECT_FLOAT_EQ(r.w, 320.0f);
    EXPECT_FLOAT_EQ(r.h, 50.0f);
    EXPECT_FLOAT_EQ(r.x + r.w / 2, screen.w / 2);
    EXPECT_FLOAT_EQ(r.Bottom(), screen.h - 30.0f);
    rig.Tap("AdMobBanner");
    rig.loop.RunFrame();
    EXPECT_TRUE(landingPageClosed);
    view->Hide();
    EXPECT_FALSE(rig.Active("AdMobBanner"));
}

TEST(UiAdPresenterTest, AnAdLeftAloneOverItsBannerChangesNothingFromFrameToFrame) {
    UiPresenterRig rig;
    auto view = rig.admob->CreateBannerView("banner", AdSize::Banner(), AdPosition::Bottom);
    view->LoadAd(AdRequest());
    rig.RunFor(0.6);
    ASSERT_TRUE(rig.Active("AdMobBanner"));
    auto ad = rig.Load<InterstitialAd>(&SandboxAdMob::LoadInterstitial);
    ASSERT_TRUE(ad);
    ad->Show();
    // The countdown changes its text once a second; once it has ended, nothing changes.
    rig.RunFor(3.1);
    ASSERT_TRUE(rig.Active("AdOverlay/closeButton"));
    const std::uint64_t settled = rig.scene->Changes().Revision();
    rig.RunFor(1.0);
    EXPECT_EQ(rig.scene->Changes().Revision(), settled);
    // The banner and the ad still lie above a page opened later, the ad on top.
    rig.scene->Root().CreateChild("LaterPage");
    rig.loop.RunFrame();
    const auto& children = rig.scene->Root().Children();
    ASSERT_GE(children.size(), 2u);
    EXPECT_EQ(children.back().get(), &rig.presenter->Overlay());
    EXPECT_EQ(children[children.size() - 2].get(), rig.scene->Find("AdMobBanner"));
}

}  // namespace
}  // namespace engine
