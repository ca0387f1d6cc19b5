/*
 * Builds the rating sheet's nodes once, hidden, and afterwards shows, updates and hides that same
 * tree. The root's active flag is the one record of whether the sheet is shown, and the other
 * methods test it. ShowSheet queues a callback and opens the sheet if needed, star taps go through
 * Pick, and both buttons and the back key end in Finish, which hides the sheet and answers the
 * queued callbacks. A per-frame stage keeps the shown sheet placed and last among its siblings.
 */
#include "engine/os/ui_review_sheet.h"

#include <string>
#include <utility>

#include "engine/loop/frame_loop.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/code_built_nodes.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

constexpr Color kBackdrop{0, 0, 0, 150};
constexpr Color kSheet{250, 250, 252, 255};
constexpr Color kStarOff{200, 204, 212, 255};
constexpr Color kStarOn{255, 184, 0, 255};
constexpr Color kAccent{26, 115, 232, 255};
constexpr Color kQuiet{232, 234, 240, 255};
constexpr Color kInk{32, 33, 36, 255};
constexpr Color kMarking{176, 96, 0, 255};

// The sheet's content height; the sheet grows by the bottom inset so that this stays above it.
constexpr float kSheetHeight = 480.0f;
constexpr float kMargin = 24.0f;

// Spans the sheet's width less its margins, `top` units below its top edge.
void PlaceRow(SceneObject& node, float top, float height) {
    auto& r = node.Rect();
    r.anchorMin = {0.0f, 0.0f};
    r.anchorMax = {1.0f, 0.0f};
    r.pivot = {0.5f, 0.0f};
    // Both offsets are insets counted inwards, so the right margin is positive too. The anchors
    // already span the parent's width, which is why the size below has width 0.
    r.offsetMin = {kMargin, 0.0f};
    r.offsetMax = {kMargin, 0.0f};
    r.position = {0.0f, top};
    r.size = {0.0f, height};
}

Button& AddButton(SceneObject& parent, const std::string& name, const std::string& text, Color fill,
                  Color ink, float top) {
    SceneObject& node = parent.CreateChild(name);
    PlaceRow(node, top, 72.0f);
    node.AddComponent<Image>().color = fill;
    auto& button = node.AddComponent<Button>();
    SceneObject& label = node.CreateChild("label");
    StretchToParent(label);
    AddCentredLabel(label, text, 24.0f, ink);
    return button;
}

}  // namespace

UiReviewSheet::UiReviewSheet(SceneObject& layer, FrameLoop& frameLoop, const CanvasScaler* s,
                             BackKeyRouter* backKeys)
    : loop(frameLoop), scaler(s) {
    root = &layer.CreateChild("ReviewSheet");
    root->SetActive(false);
    StretchToParent(*root);
    root->AddComponent<Image>().color = kBackdrop;

    // Placed by PlaceSheet(), over the safe area's width and above its bottom edge.
    sheet = &root->CreateChild("sheet");
    sheet->AddComponent<Image>().color = kSheet;

    SceneObject& marking = sheet->CreateChild("testLabel");
    PlaceRow(marking, 24.0f, 30.0f);
    AddCentredLabel(marking, "TEST REVIEW - no store is asked", 18.0f, kMarking).weight =
        FontWeight::Bold;
    SceneObject& title = sheet->CreateChild("titleText");
    PlaceRow(title, 66.0f, 40.0f);
    AddCentredLabel(title, "Enjoying the app? Rate it", 28.0f, kInk).weight = FontWeight::Bold;
    SceneObject& rating = sheet->CreateChild("ratingText");
    PlaceRow(rating, 114.0f, 30.0f);
    ratingText = &AddCentredLabel(rating, "", 21.0f, kInk);

    // Five 72-unit targets with 12 units between them.
    SceneObject& row = sheet->CreateChild("stars");
    // The width is 5 * 72 + 4 * 12 = 408, so the row is exactly filled and sits centred.
    PlaceInParent(row, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 168.0f}, {408.0f, 72.0f});
    for (int i = 1; i <= kStars; ++i) {
        SceneObject& star = row.CreateChild("star" + std::to_string(i));
        // One step is 72 + 12 = 84: star 1 starts at 0, star 3 at 168 and star 5 at 336, ending at
        // 408.
        PlaceInParent(star, {0.0f, 0.0f}, {0.0f, 0.0f}, {static_cast<float>((i - 1) * 84), 0.0f},
                      {72.0f, 72.0f});
        starImages.push_back(&star.AddComponent<Image>());
        star.AddComponent<Button>().onClick.Add([this, i] { Pick(i); });
        SceneObject& label = star.CreateChild("label");
        StretchToParent(label);
        AddCentredLabel(label, std::to_string(i), 24.0f, kInk);
    }

    // The button rows are 72 high, so this one ends at 348 and the next runs from 360 to 432,
    // within the content height of 480.
    submit = &AddButton(*sheet, "submitButton", "Submit", kAccent, Color::White(), 276.0f);
    submit->onClick.Add([this] { Finish(true); });
    AddButton(*sheet, "closeButton", "Not now", kQuiet, kInk, 360.0f).onClick.Add([this] {
        Finish(false);
    });

    // Has to follow the building above: Pick writes through starImages, ratingText and submit.
    Pick(0);
    PlaceSheet();
    // Pages opened later, and the ads' own nodes, must not cover the sheet.
    stageId = loop.AddStage(FramePhase::EveryFrame, [this] {
        if (!root->ActiveSelf())
            return;
        PlaceSheet();
        if (root->Parent() != nullptr)
            root->SetSiblingIndex(root->Parent()->ChildCount() - 1);
    });
    if (backKeys != nullptr)
        backKeyTaker = backKeys->Add(BackKeyRouter::kSystemSheet, [this] { return TakeBackKey(); });
}

UiReviewSheet::~UiReviewSheet() {
    // The back key and the frame stage both call into this object and use root, so they are
    // unhooked before the nodes go. Callbacks still waiting are dropped without being run.
    backKeyTaker.Reset();
    loop.RemoveStage(stageId);
    root->DestroyImmediate();
}

void UiReviewSheet::ShowSheet(std::function<void(const ReviewSheetOutcome&)> onDone) {
    // Queued before the check, so a request made while the sheet is up joins it and leaves the
    // stars picked so far alone.
    waiting.push_back(std::move(onDone));
    if (root->ActiveSelf())
        return;
    // Clears the last rating and sets place and order while still hidden, so the sheet does not
    // appear with old stars or in an old position.
    Pick(0);
    PlaceSheet();
    if (root->Parent() != nullptr)
        root->SetSiblingIndex(root->Parent()->ChildCount() - 1);
    root->SetActive(true);
}

bool UiReviewSheet::IsSheetShown() const {
    return root->ActiveSelf();
}

bool UiReviewSheet::TakeBackKey() {
    if (!root->ActiveSelf())
        return false;
    Finish(false);
    return true;
}

void UiReviewSheet::PlaceSheet() {
    // The sheet's colour reaches the screen's bottom edge, under a gesture bar, while everything
    // on it sits above the bar and clear of the safe area's sides.
    const Insets outside = OutsideSafeArea(scaler);
    auto& r = sheet->Rect();
    r.anchorMin = {0.0f, 1.0f};
    r.anchorMax = {1.0f, 1.0f};
    r.pivot = {0.5f, 1.0f};
    r.offsetMin = {outside.left, 0.0f};
    r.offsetMax = {outside.right, 0.0f};
    r.position = {0.0f, 0.0f};
    // Growing downwards keeps the rows in place, as they are measured from the top edge: a bottom
    // inset of 34 gives a height of 514, with the content in the first 480.
    r.size = {0.0f, kSheetHeight + outside.bottom};
}

void UiReviewSheet::Pick(int count) {
    // Picking 3 lights indexes 0 to 2, shows "3 of 5" and enables the submit button. Picking 0 is
    // the unrated state, in which submit cannot be pressed.
    stars = count;
    for (int i = 0; i < kStars; ++i)
        starImages[static_cast<std::size_t>(i)]->color = i < count ? kStarOn : kStarOff;
    ratingText->SetText(count == 0 ? "Tap a star"
                                   : std::to_string(count) + " of " + std::to_string(kStars));
    submit->SetPressable(count > 0);
}

void UiReviewSheet::Finish(bool submitted) {
    if (!root->ActiveSelf())
        return;
    // Taken before the handlers run, because one that shows the sheet again resets `stars` through
    // Pick(0). Closing reports 0 even if stars were lit.
    const ReviewSheetOutcome outcome{submitted, submitted ? stars : 0};
    root->SetActive(false);
    // Handlers may show the sheet again.
    auto done = std::exchange(waiting, {});
    // The list was moved out first, so a handler that calls ShowSheet adds to a fresh list for the
    // next showing and does not disturb this loop.
    for (auto& onDone : done) {
        if (onDone)
            onDone(outcome);
    }
}

}  // namespace engine
