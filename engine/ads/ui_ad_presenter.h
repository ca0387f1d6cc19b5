// UiAdPresenter: draws the sandbox networks' ads with the engine's widgets: the full-screen
// "AdOverlay" and the banner strips at the bottom of the safe area. UI thread only.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "engine/ads/ad_presenter.h"
#include "engine/ui/back_key_router.h"

namespace engine {

class Button;
class CanvasScaler;
class FrameLoop;
class SceneObject;
class Text;

// The nodes live under `layer` (usually the scene root) and are moved to its end while shown, so
// they draw over every page and catch every tap (the overlay's backdrop is a raycast target):
//
//   AdOverlay                 backdrop, a test-ad marking, the network and kind, the countdown
//     testAdLabel, titleText, countdownText
//     closeButton/label       appears when the countdown ends (a rewarded ad: with its reward),
//                             at the top right of the safe area
//     skipButton/label        skippable ads, until the countdown ends; closes without the reward;
//                             at the bottom centre of the safe area
//   AdMobBanner, UnityAdsBanner   320 x 50 strips at the bottom centre of the safe area; a tap
//                                 on one is reported as its click
//
// The back key, while a full-screen ad is shown, acts as its close button once that is shown and
// does nothing before; either way the press goes no further (see TakeBackKey()).
//
// Destroy the presenter before the scene: it destroys its nodes.
class UiAdPresenter : public AdPresenter {
  public:
    // `scaler` (may be null: the root's bottom edge) gives the safe area; `backKeys` (may be
    // null), when given, routes the back key to TakeBackKey() at BackKeyRouter::kFullScreenAd.
    UiAdPresenter(SceneObject& layer, FrameLoop& loop, const CanvasScaler* scaler = nullptr,
                  BackKeyRouter* backKeys = nullptr);
    ~UiAdPresenter() override;
    UiAdPresenter(const UiAdPresenter&) = delete;
    UiAdPresenter& operator=(const UiAdPresenter&) = delete;

    void ShowFullScreen(const FullScreenAdContent& content,
                        FullScreenAdCallbacks callbacks) override;
    void HideFullScreen() override;
    bool IsFullScreenShown() const override { return shown.has_value(); }
    void ShowBanner(const BannerAdContent& content, std::function<void()> onClick) override;
    void HideBanner(AdNetwork network) override;

    // A press of the back key: taken while a full-screen ad is shown, closing it as its close
    // button does when that is shown; not taken otherwise.
    bool TakeBackKey();

    SceneObject& Overlay() const { return *overlay; }
    SceneObject& Banner(AdNetwork network) const;

  private:
    struct BannerNodes {
        SceneObject* node = nullptr;
        Button* button = nullptr;
        Text* label = nullptr;
        std::function<void()> onClick;
    };

    void Close();
    void Tick();
    void EndCountdown();
    void PlaceControls();
    void PlaceBanners();
    // Whether `nodes` are the last children of their parent, in this order.
    static bool AtFront(const std::vector<SceneObject*>& nodes);
    void BringToFront(SceneObject& node);

    SceneObject& layer;
    FrameLoop& loop;
    const CanvasScaler* scaler;
    int stageId = 0;
    SceneObject* overlay = nullptr;
    Text* titleText = nullptr;
    Text* countdownText = nullptr;
    SceneObject* closeButton = nullptr;
    SceneObject* skipButton = nullptr;
    std::map<AdNetwork, BannerNodes> banners;
    std::optional<FullScreenAdContent> shown;
    FullScreenAdCallbacks callbacks;
    double shownAt = 0.0;
    bool countdownEnded = false;
    BackKeyRouter::Registration backKeyTaker;
};

}  // namespace engine
