// UiAdPresenter: draws the sandbox networks' ads with the engine's widgets: the full-screen
// "AdOverlay" and the banner strips at the bottom of the safe area. UI thread only.
#pragma once

#include <map>
#include <optional>

#include "engine/ads/ad_presenter.h"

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
//     closeButton/label       appears when the countdown ends (a rewarded ad: with its reward)
//     skipButton/label        skippable ads, until the countdown ends; closes without the reward
//   AdMobBanner, UnityAdsBanner   320 x 50 strips at the bottom centre of the safe area; a tap
//                                 on one is reported as its click
//
// Destroy the presenter before the scene: it destroys its nodes.
class UiAdPresenter : public AdPresenter {
  public:
    // `scaler` (may be null: the root's bottom edge) gives the safe area.
    UiAdPresenter(SceneObject& layer, FrameLoop& loop, const CanvasScaler* scaler = nullptr);
    ~UiAdPresenter() override;
    UiAdPresenter(const UiAdPresenter&) = delete;
    UiAdPresenter& operator=(const UiAdPresenter&) = delete;

    void ShowFullScreen(const FullScreenAdContent& content,
                        FullScreenAdCallbacks callbacks) override;
    void HideFullScreen() override;
    bool IsFullScreenShown() const override { return shown.has_value(); }
    void ShowBanner(const BannerAdContent& content, std::function<void()> onClick) override;
    void HideBanner(AdNetwork network) override;

    SceneObject& Overlay() const { return *overlay; }
    SceneObject& Banner(AdNetwork network) const;

  private:
    struct BannerNodes {
        SceneObject* node = nullptr;
        Button* button = nullptr;
        Text* label = nullptr;
        std::function<void()> onClick;
    };

    void Tick();
    void EndCountdown();
    void PlaceBanners();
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
};

}  // namespace engine
