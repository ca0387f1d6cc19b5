/*
 * Draws test ads with ordinary UI nodes: one full-screen overlay shared by the networks and one
 * banner strip for each network. The constructor builds the nodes hidden, and the show and hide
 * calls only fill in, place and toggle them. A stage run by the frame loop keeps the nodes placed
 * and in front, and drives the countdown that swaps the skip button for the close button. The
 * presenter does not close an ad by itself: taps and the back key call the owner's callbacks, and
 * the owner then calls HideFullScreen.
 */
#include "engine/ads/ui_ad_presenter.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/loop/frame_loop.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/code_built_nodes.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

constexpr Color kBackdrop{16, 18, 24, 235};
constexpr Color kButton{240, 240, 240, 255};
constexpr Color kBanner{250, 214, 72, 255};
constexpr Color kLabel{20, 20, 20, 255};
constexpr Color kMarking{255, 196, 0, 255};
// Touch targets of at least 72 units, as the app's own; placed from the safe area's edges.
constexpr Vec2 kCloseSize{144.0f, 72.0f};
constexpr Vec2 kSkipSize{204.0f, 72.0f};
constexpr float kEdgeMargin = 24.0f;
constexpr float kSkipLift = 78.0f;

// Builds the button node with its label as a stretched child, so the text follows the button's
// size. The position may be left empty when the caller places the node later.
Button& AddButton(SceneObject& parent, const std::string& name, const std::string& text,
                  Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
    SceneObject& node = parent.CreateChild(name);
    PlaceInParent(node, anchor, pivot, position, size);
    node.AddComponent<Image>().color = kButton;
    auto& button = node.AddComponent<Button>();
    SceneObject& label = node.CreateChild("label");
    StretchToParent(label);
    AddCentredLabel(label, text, 24.0f, kLabel);
    return button;
}

}  // namespace

UiAdPresenter::UiAdPresenter(SceneObject& parent, FrameLoop& frameLoop, const CanvasScaler* s,
                             BackKeyRouter* backKeys)
    : layer(parent), loop(frameLoop), scaler(s) {
    overlay = &layer.CreateChild("AdOverlay");
    overlay->SetActive(false);
    StretchToParent(*overlay);
    overlay->AddComponent<Image>().color = kBackdrop;

    SceneObject& marking = overlay->CreateChild("testAdLabel");
    PlaceInParent(marking, {0.5f, 0.3f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {460.0f, 60.0f});
    AddCentredLabel(marking, "TEST AD", 40.0f, kMarking).weight = FontWeight::Bold;

    SceneObject& title = overlay->CreateChild("titleText");
    PlaceInParent(title, {0.5f, 0.4f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {460.0f, 50.0f});
    titleText = &AddCentredLabel(title, "", 28.0f, Color::White());

    SceneObject& countdown = overlay->CreateChild("countdownText");
    PlaceInParent(countdown, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {460.0f, 50.0f});
    countdownText = &AddCentredLabel(countdown, "", 28.0f, Color::White());

    // Placed by PlaceControls(), inside the safe area.
    Button& close =
        AddButton(*overlay, "closeButton", "Close", {1.0f, 0.0f}, {1.0f, 0.0f}, {}, kCloseSize);
    close.onClick.Add([this] { Close(); });
    closeButton = &close.Object();

    Button& skip =
        AddButton(*overlay, "skipButton", "Skip", {0.5f, 1.0f}, {0.5f, 1.0f}, {}, kSkipSize);
    skip.onClick.Add([this] {
        // Run from a copy, because the handler usually calls HideFullScreen, which clears
        // callbacks and would destroy the function while it is running.
        auto onSkip = callbacks.onSkip;
        if (onSkip)
            onSkip();
    });
    skipButton = &skip.Object();

    for (AdNetwork network : {AdNetwork::AdMob, AdNetwork::UnityAds}) {
        BannerNodes nodes;
        nodes.node =
            &layer.CreateChild(network == AdNetwork::AdMob ? "AdMobBanner" : "UnityAdsBanner");
        nodes.node->SetActive(false);
        nodes.node->AddComponent<Image>().color = kBanner;
        nodes.button = &nodes.node->AddComponent<Button>();
        // Captures the network and looks the entry up on each tap: nodes is a local that is copied
        // into the map below, and the click handler is set later by ShowBanner.
        nodes.button->onClick.Add([this, network] {
            auto onClick = banners[network].onClick;
            if (onClick)
                onClick();
        });
        SceneObject& label = nodes.node->CreateChild("label");
        StretchToParent(label);
        nodes.label = &AddCentredLabel(
            label, "Test banner - " + std::string(AdNetworkName(network)), 20.0f, kLabel);
        // The banner keeps the network's size whatever the text size: its line draws smaller.
        nodes.label->wrap = TextWrap::Off;
        nodes.label->shrinkToFit = true;
        banners[network] = nodes;
    }
    // Gives the controls and strips a valid place before the first frame; Tick repeats this each
    // time, so a changed safe area is followed.
    PlaceControls();
    PlaceBanners();
    stageId = loop.AddStage(FramePhase::EveryFrame, [this] { Tick(); });
    // The router is optional; without one, the ad is closed by its buttons alone.
    if (backKeys != nullptr)
        backKeyTaker =
            backKeys->Add(BackKeyRouter::kFullScreenAd, [this] { return TakeBackKey(); });
}

UiAdPresenter::~UiAdPresenter() {
    // The back key and the frame stage both lead to code that uses the nodes, so they are
    // disconnected before the nodes are destroyed.
    backKeyTaker.Reset();
    loop.RemoveStage(stageId);
    for (auto& [network, nodes] : banners)
        nodes.node->DestroyImmediate();
    overlay->DestroyImmediate();
}

void UiAdPresenter::Close() {
    auto onClose = callbacks.onClose;  // the handler usually hides the overlay
    if (onClose)
        onClose();
}

// Reports the key as taken for as long as an ad is up, even during the countdown when it closes
// nothing. With no ad up it returns false and leaves the key to others.
bool UiAdPresenter::TakeBackKey() {
    if (!shown)
        return false;
    // The same rule as a tap: the close button counts only once it is shown.
    if (closeButton->ActiveSelf())
        Close();
    return true;
}

SceneObject& UiAdPresenter::Banner(AdNetwork network) const {
    // The constructor makes an entry for both networks; at() throws for any other value.
    return *banners.at(network).node;
}

void UiAdPresenter::ShowFullScreen(const FullScreenAdContent& content,
                                   FullScreenAdCallbacks newCallbacks) {
    // Set before the Tick below, which skips the countdown while shown is empty. A show on top of
    // another replaces its content and callbacks without calling the old ones.
    shown = content;
    callbacks = std::move(newCallbacks);
    shownAt = loop.Clock().Time();
    countdownEnded = false;
    titleText->SetText(std::string(AdNetworkName(content.network)) + " " +
                       std::string(FullScreenAdKindName(content.kind)) + " ad");
    closeButton->SetActive(false);
    skipButton->SetActive(content.skippable);
    BringToFront(*overlay);
    overlay->SetActive(true);
    // Fills in the countdown text at once instead of leaving the previous ad's text until the next
    // frame. A countdown of zero ends here, so onCountdownEnded can run before ShowFullScreen
    // returns.
    Tick();
}

void UiAdPresenter::HideFullScreen() {
    if (!shown)
        return;
    shown.reset();
    // Also releases whatever the handlers captured, so a hidden ad keeps nothing of its owner
    // alive.
    callbacks = {};
    overlay->SetActive(false);
}

void UiAdPresenter::ShowBanner(const BannerAdContent& content, std::function<void()> onClick) {
    BannerNodes& nodes = banners[content.network];
    nodes.onClick = std::move(onClick);
    // Set before PlaceBanners, which reads the size back from the node and keeps it.
    nodes.node->Rect().size = {static_cast<float>(content.width),
                               static_cast<float>(content.height)};
    PlaceBanners();
    BringToFront(*nodes.node);
    nodes.node->SetActive(true);
}

void UiAdPresenter::HideBanner(AdNetwork network) {
    BannerNodes& nodes = banners[network];
    nodes.onClick = {};
    nodes.node->SetActive(false);
}

// True when the nodes are the last children of their parent, in the given order. With 5 children
// and 2 nodes the indices must be 3 and 4: 3 + 2 - 0 = 5 and 4 + 2 - 1 = 5. An empty list passes,
// and a node without a parent is skipped.
bool UiAdPresenter::AtFront(const std::vector<SceneObject*>& nodes) {
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const SceneObject* parent = nodes[i]->Parent();
        if (parent == nullptr)
            continue;
        if (nodes[i]->SiblingIndex() + nodes.size() - i != parent->ChildCount())
            return false;
    }
    return true;
}

// Later siblings are drawn over earlier ones, so the last index is the front.
void UiAdPresenter::BringToFront(SceneObject& node) {
    if (node.Parent() != nullptr)
        node.SetSiblingIndex(node.Parent()->ChildCount() - 1);
}

void UiAdPresenter::PlaceControls() {
    // The backdrop covers the whole screen; what a finger must reach keeps clear of a notch and a
    // gesture bar, or an ad could not be closed on such a phone.
    const Insets outside = OutsideSafeArea(scaler);
    // Offsets grow to the right and downwards from the top right corner. With insets of 40 at the
    // top and 0 at the right, the button sits at (-24, 64).
    PlaceInParent(*closeButton, {1.0f, 0.0f}, {1.0f, 0.0f},
                  {-(kEdgeMargin + outside.right), kEdgeMargin + outside.top}, kCloseSize);
    // Half the difference of the side insets moves the button to the centre of the safe area: 40
    // on the left and 0 on the right shift it by 20 to the right.
    PlaceInParent(*skipButton, {0.5f, 1.0f}, {0.5f, 1.0f},
                  {(outside.left - outside.right) / 2.0f, -(kSkipLift + outside.bottom)},
                  kSkipSize);
}

void UiAdPresenter::PlaceBanners() {
    // The strips sit at the centre of the safe area's bottom edge, measured from the layer's
    // bottom edge.
    const Insets outside = OutsideSafeArea(scaler);
    for (auto& [network, nodes] : banners) {
        Vec2 size = nodes.node->Rect().size;
        PlaceInParent(*nodes.node, {0.5f, 1.0f}, {0.5f, 1.0f},
                      {(outside.left - outside.right) / 2.0f, -outside.bottom}, size);
    }
}

// Needs an ad on screen, since it reads shown. The flag goes up first so that this happens once
// per show, and the callback comes last because it may hide the ad, after which shown is empty.
void UiAdPresenter::EndCountdown() {
    countdownEnded = true;
    skipButton->SetActive(false);
    closeButton->SetActive(true);
    countdownText->SetText(shown->kind == FullScreenAdKind::Rewarded ? "Reward granted" : "");
    auto onEnded = callbacks.onCountdownEnded;
    if (onEnded)
        onEnded();
}

void UiAdPresenter::Tick() {
    PlaceBanners();
    PlaceControls();
    // Pages opened later must not cover the ads: the banners come next to last, the overlay last.
    // They are moved only when out of that order, so that a frame in which nothing else changed
    // stays idle (each move marks the scene changed).
    std::vector<SceneObject*> front;
    // Hidden strips are left out, so their place among the siblings never forces a move.
    for (auto& [network, nodes] : banners) {
        if (nodes.node->ActiveSelf())
            front.push_back(nodes.node);
    }
    if (shown)
        front.push_back(overlay);
    if (!AtFront(front)) {
        // Each move puts a node at the very end, so going through the list in order leaves its
        // last entry, the overlay if shown, on top.
        for (SceneObject* node : front)
            BringToFront(*node);
    }
    if (!shown)
        return;
    if (countdownEnded)
        return;
    double left = shown->countdownSeconds - (loop.Clock().Time() - shownAt);
    // The caller returns straight after this, because the callback may have hidden the ad.
    if (left <= 0.0) {
        EndCountdown();
        return;
    }
    const char* what = shown->kind == FullScreenAdKind::Rewarded ? "Reward in " : "Close in ";
    // Rounds up, so a 3 second countdown reads 3, 2, 1: 2.4 s left shows 3 and 0.1 s shows 1. Zero
    // never appears, as it is handled above.
    countdownText->SetText(what + std::to_string(static_cast<int>(std::ceil(left))));
}

}  // namespace engine
