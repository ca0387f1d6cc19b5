// DesktopAds: the two sandbox ad networks of a desktop run, bound into the dependency container
// as the AdMob and Unity Ads SDKs, drawing their ads over the scene with the engine's widgets.
// UI thread only, except what the SDKs document for any thread.
#pragma once

#include <memory>

#include "engine/ads/ad_presenter.h"
#include "engine/ads/sandbox_admob.h"
#include "engine/ads/sandbox_options.h"
#include "engine/ads/sandbox_unity_ads.h"
#include "engine/ads/ui_ad_presenter.h"

namespace engine {
class BackKeyRouter;
class CanvasScaler;
class DependencyContainer;
class FrameLoop;
struct InputEvent;
class SceneObject;
}  // namespace engine

namespace desktop {

class DesktopAds {
  public:
    DesktopAds(engine::FrameLoop& loop, engine::AdsProfile profile);
    ~DesktopAds();
    DesktopAds(const DesktopAds&) = delete;
    DesktopAds& operator=(const DesktopAds&) = delete;

    // Binds engine::AdMobSdk and engine::UnityAdsSdk; before the start scene is built, whose ad
    // manager receives them.
    void BindInto(engine::DependencyContainer& container);
    // The ads draw under `layer` (the loaded scene's root) from now on, and a full-screen ad
    // takes the back key from `backKeys` (may be null). Nothing is shown before: the networks
    // show nothing until the scene's first frame starts them.
    void AttachTo(engine::SceneObject& layer, const engine::CanvasScaler& scaler,
                  engine::BackKeyRouter* backKeys = nullptr);
    // Before the scene goes: the presenter's nodes belong to it.
    void Detach();
    // Window focus lost and regained are the app going to the background and coming back.
    void OnWindowEvent(const engine::InputEvent& event);

  private:
    // The networks need their presenter when they are made, before the scene that holds the ads'
    // nodes exists; this one hands every call on to the presenter attached later.
    class LatePresenter : public engine::AdPresenter {
      public:
        void SetTarget(engine::AdPresenter* shown) { target = shown; }
        void ShowFullScreen(const engine::FullScreenAdContent& content,
                            engine::FullScreenAdCallbacks callbacks) override;
        void HideFullScreen() override;
        bool IsFullScreenShown() const override;
        void ShowBanner(const engine::BannerAdContent& content,
                        std::function<void()> onClick) override;
        void HideBanner(engine::AdNetwork network) override;

      private:
        engine::AdPresenter* target = nullptr;
    };

    engine::FrameLoop& loop;
    LatePresenter presenter;
    std::unique_ptr<engine::UiAdPresenter> ui;
    engine::SandboxAdMob admob;
    engine::SandboxUnityAds unityAds;
};

}  // namespace desktop
