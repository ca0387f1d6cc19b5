// DesktopReview: the sandbox review service of a desktop run, bound into the dependency container
// as the ReviewService and handed to the review requester, drawing its rating sheet over the
// scene with the engine's widgets. UI thread only.
#pragma once

#include <functional>
#include <memory>

#include "engine/os/sandbox_review_service.h"
#include "engine/os/ui_review_sheet.h"

namespace engine {
class BackKeyRouter;
class CanvasScaler;
class DependencyContainer;
class FrameLoop;
class SceneObject;
}  // namespace engine

namespace desktop {

class DesktopReview {
  public:
    DesktopReview(engine::FrameLoop& loop, engine::ReviewStore store);
    // Clears the review requester's service first.
    ~DesktopReview();
    DesktopReview(const DesktopReview&) = delete;
    DesktopReview& operator=(const DesktopReview&) = delete;

    // Binds engine::ReviewService and makes it the review requester's service.
    void BindInto(engine::DependencyContainer& container);
    // The sheet draws under `layer` (the loaded scene's root) from now on, inside the safe area
    // that `scaler` gives, and takes the back key from `backKeys` (may be null) while it is shown.
    void AttachTo(engine::SceneObject& layer, const engine::CanvasScaler& scaler,
                  engine::BackKeyRouter* backKeys = nullptr);
    // Before the scene goes: the sheet's nodes belong to it.
    void Detach();

    engine::SandboxReviewService& Service() { return service; }
    // The sheet, once attached; null before.
    engine::UiReviewSheet* Sheet() const { return ui.get(); }

  private:
    // The service needs its presenter when it is made, before the scene exists; this one hands
    // every call on to the sheet attached later. A flow launched before then is over at once.
    class LateSheet : public engine::ReviewSheetPresenter {
      public:
        void SetTarget(engine::ReviewSheetPresenter* shown) { target = shown; }
        void ShowSheet(std::function<void(const engine::ReviewSheetOutcome&)> onDone) override;
        bool IsSheetShown() const override;

      private:
        engine::ReviewSheetPresenter* target = nullptr;
    };

    engine::FrameLoop& loop;
    LateSheet sheet;
    std::unique_ptr<engine::UiReviewSheet> ui;
    engine::SandboxReviewService service;
};

}  // namespace desktop
