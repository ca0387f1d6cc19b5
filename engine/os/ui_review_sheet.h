// UiReviewSheet: draws the sandbox review service's rating sheet with the engine's widgets, a
// bottom sheet with five stars over the whole app. UI thread only.
#pragma once

#include <functional>
#include <vector>

#include "engine/os/sandbox_review_service.h"
#include "engine/ui/back_key_router.h"

namespace engine {

class Button;
class CanvasScaler;
class FrameLoop;
class Image;
class SceneObject;
class Text;

// The nodes live under `layer` (usually the scene root) and are moved to its end while shown, so
// the sheet draws over every page and its backdrop catches every tap:
//
//   ReviewSheet               dimmed backdrop over the whole screen
//     sheet                   the bottom sheet, across the safe area's width; its content stays
//                             above the safe area's bottom edge
//       testLabel, titleText, ratingText
//       stars/star1..star5    tap one to rate; the stars up to it light up
//       submitButton/label    pressable once a star is picked; submits the rating
//       closeButton/label     closes the sheet without a rating
//
// The back key closes the shown sheet as its close button does.
//
// Destroy the presenter before the scene: it destroys its nodes.
class UiReviewSheet : public ReviewSheetPresenter {
  public:
    static constexpr int kStars = 5;

    // `scaler` (may be null: the whole root) gives the safe area; `backKeys` (may be null), when
    // given, routes the back key to TakeBackKey() at BackKeyRouter::kSystemSheet.
    UiReviewSheet(SceneObject& layer, FrameLoop& loop, const CanvasScaler* scaler = nullptr,
                  BackKeyRouter* backKeys = nullptr);
    ~UiReviewSheet() override;
    UiReviewSheet(const UiReviewSheet&) = delete;
    UiReviewSheet& operator=(const UiReviewSheet&) = delete;

    void ShowSheet(std::function<void(const ReviewSheetOutcome&)> onDone) override;
    bool IsSheetShown() const override;

    // A press of the back key: while the sheet is shown, closes it without a rating (as its
    // close button does) and takes the press; not taken otherwise.
    bool TakeBackKey();

    SceneObject& Sheet() const { return *root; }
    int Stars() const { return stars; }

  private:
    void PlaceSheet();
    void Pick(int count);
    void Finish(bool submitted);

    FrameLoop& loop;
    const CanvasScaler* scaler;
    SceneObject* root = nullptr;
    SceneObject* sheet = nullptr;
    Text* ratingText = nullptr;
    std::vector<Image*> starImages;
    Button* submit = nullptr;
    int stageId = 0;
    int stars = 0;
    std::vector<std::function<void(const ReviewSheetOutcome&)>> waiting;
    BackKeyRouter::Registration backKeyTaker;
};

}  // namespace engine
