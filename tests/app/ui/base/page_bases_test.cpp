/*
 * Runs the base page controllers, views and screens inside a test world and checks their wiring,
 * listener bookkeeping and close behaviour. The fixture registers a probe controller and view,
 * adds a plain menu page and the probe page, and rebuilds the whole world when a test needs other
 * scene content. Tests open pages through the navigator, click widgets directly and then step
 * frames by hand, because a go-back is carried out by a later frame and not by the click. Results
 * are read from the back stack, the active pages, listener counts and the probe's own counters.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/ui/base/base_screen.h"
#include "app/ui/base/base_screen_controller.h"
#include "app/ui/base/base_screen_controller_with_close.h"
#include "app/ui/base/base_screen_view_with_close.h"
#include "engine/scene/component_registry.h"
#include "tests/app/ui/page_world.h"

namespace pages_testing {
namespace {

using CoreV2::UI::BaseScreen;
using CoreV2::UI::BaseScreenController;
using CoreV2::UI::BaseScreenControllerWithClose;
using CoreV2::UI::BaseScreenViewWithClose;

// A view with one widget of its own besides the close button.
class ProbeView : public BaseScreenViewWithClose {
  public:
    // Filled from the "okButton" key of the page's JSON, through the field registered in Build.
    engine::Button* okButton = nullptr;
    engine::Button* OkButton() const { return okButton; }
};

// A page that records its steps, attaches a handler to its own widget and cleans up on close.
class ProbeController : public BaseScreenControllerWithClose {
  public:
    // Null until OnCreate has run, and also when the page carries a view of another type.
    ProbeView* probeView = nullptr;
    std::vector<std::string> steps;
    int okClicks = 0;
    int cleanUps = 0;

    // The flag is read after the base Init, so the entry tells whether this opening came before or
    // after the controller's start: "init" on the first opening, "init(started)" on one after the
    // first frame.
    void Init(std::shared_ptr<PageConfig> cfg) override {
        BaseScreenControllerWithClose::Init(cfg);
        steps.push_back(IsStartPassed ? "init(started)" : "init");
    }

  protected:
    // The cast runs after the base OnCreate and yields null for a view that is not a ProbeView,
    // hence the null checks in Subscribe and Unsubscribe.
    void OnCreate() override {
        BaseScreenControllerWithClose::OnCreate();
        probeView = dynamic_cast<ProbeView*>(view);
    }
    void Subscribe() override {
        BaseScreenControllerWithClose::Subscribe();
        steps.push_back(IsStartPassed ? "subscribe(started)" : "subscribe");
        if (probeView != nullptr && probeView->OkButton() != nullptr)
            okListener = probeView->OkButton()->onClick.Add([this] { ++okClicks; });
    }
    // Undoes Subscribe in reverse order: the probe's own listener goes first, then the base class
    // drops its own. Without the removal each new showing would add another listener to the same
    // button.
    void Unsubscribe() override {
        steps.push_back("unsubscribe");
        if (probeView != nullptr && probeView->OkButton() != nullptr)
            probeView->OkButton()->onClick.Remove(okListener);
        BaseScreenControllerWithClose::Unsubscribe();
    }
    // IsClosing is asked before the base handler runs, so the tap that starts a close is counted
    // and further taps during that close are not: two quick taps leave cleanUps at 1.
    void OnCloseEvent() override {
        if (!IsClosing())
            ++cleanUps;
        BaseScreenControllerWithClose::OnCloseEvent();
    }

  private:
    // Id from the latest Subscribe; Unsubscribe needs it to remove exactly that listener.
    engine::ListenerId okListener = 0;
};

// In the start scene, references start at the scene root.
nlohmann::json CloseView(const char* type, const std::string& button) {
    return {{"type", type}, {"closeButton", button}};
}

// References here are bare names such as "okButton", without the page's name in front, unlike
// those of a page placed in the start scene. With withCloseButton false both the view's reference
// and the button node are left out.
nlohmann::json ProbePage(const std::string& name, bool withCloseButton = true) {
    nlohmann::json view = {{"type", "ProbeView"}, {"okButton", "okButton"}};
    std::vector<nlohmann::json> children = {ButtonNode("okButton")};
    if (withCloseButton) {
        view["closeButton"] = "closeButton";
        children.push_back(ButtonNode("closeButton"));
    }
    return PageNode(name, {{{"type", "ProbeController"}}, view}, children);
}

struct PageBasesTest : ::testing::Test {
    // Gives each test a world with an empty start scene; a test that needs scene content calls
    // Build again, which discards this one.
    PageBasesTest() { Build(nlohmann::json::array()); }

    void Build(nlohmann::json sceneChildren) {
        // Destroys the old world before the new one is constructed. The assignment further down
        // would otherwise build the second world while the first still exists.
        world.reset();
        PageWorldOptions options;
        options.sceneChildren = std::move(sceneChildren);
        options.registerMore = [](engine::ComponentRegistry& registry) {
            registry.Register<ProbeController>("ProbeController")
                .Base<BaseScreenControllerWithClose>();
            registry.Register<ProbeView>("ProbeView")
                .Base<BaseScreenViewWithClose>()
                .Field("okButton", &ProbeView::okButton);
        };
        world = std::make_unique<PageWorld>(std::move(options));
        // The order matters: the probe page is added last, and a later test replaces it by popping
        // the back of the navigator's page list.
        world->AddPage(PageType::MainMenu, PageNode("menu", {{{"type", "BaseScreenController"}},
                                                             {{"type", "BaseScreenView"}}}));
        world->AddPage(PageType::Instruction, ProbePage("probe"));
    }

    // The main menu with the probe page over it, after their first frames.
    ProbeController& OpenProbe() {
        world->nav->ShowMainScreen();
        world->nav->ShowInstructionScreen();
        world->Frames(1);
        // Discards any click recorded while opening, so that a later TakeClick reports the test's
        // own press.
        world->TakeClick();
        return *world->PageComponent<ProbeController>(PageType::Instruction);
    }
    // Needs the probe page to have been opened with a close button, since the lookup result is
    // dereferenced unchecked.
    engine::Button& Close() { return *world->PageButton(PageType::Instruction, "closeButton"); }

    std::unique_ptr<PageWorld> world;
};

TEST_F(PageBasesTest, ControllersInTheSceneAndFromTheNavigatorShareTheThreeSingletons) {
    Build(nlohmann::json::array(
        {PageNode("ScenePage",
                  {{{"type", "BaseScreenControllerWithHeader"}},
                   CloseView("BaseScreenViewWithHeader", "ScenePage/closeButton"),
                   {{"type", "BaseScreen"}, {"closeButton", "ScenePage/closeButton"}}},
                  {ButtonNode("closeButton")})}));
    world->nav->ShowMainScreen();
    world->nav->ShowInstructionScreen();
    // One controller from the start scene and two from navigator pages, of three different
    // concrete types, each looked up through the common base type.
    const BaseScreenController* controllers[] = {
        world->scene.Find("ScenePage")->GetComponent<BaseScreenController>(),
        world->PageComponent<BaseScreenController>(PageType::MainMenu),
        world->PageComponent<BaseScreenController>(PageType::Instruction)};
    for (const BaseScreenController* controller : controllers) {
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(controller->windowsManager, world->nav);
        EXPECT_EQ(controller->soundsManager, world->sounds);
        EXPECT_EQ(controller->adsManager, world->ads);
    }
    const auto* screen = world->scene.Find("ScenePage")->GetComponent<BaseScreen>();
    EXPECT_EQ(screen->windowsManager, world->nav);
    EXPECT_EQ(screen->soundsManager, world->sounds);
    EXPECT_FALSE(world->logs.Contains("No binding"));
}

TEST_F(PageBasesTest, AClosePlaysTheClickAndGoesBackAtTheEndOfTheNextFrame) {
    ProbeController& probe = OpenProbe();
    std::vector<std::size_t> stackWhileDrawing;
    // Samples the stack size during drawing. The stage holds a reference to a local, so frames may
    // run only while this test body does.
    world->loop.AddStage(engine::FramePhase::Draw,
                         [&] { stackWhileDrawing.push_back(world->nav->PagesStack().size()); });
    Close().Click();
    EXPECT_TRUE(world->TakeClick());
    // The click alone changes nothing on the stack; the frame after it does.
    EXPECT_EQ(world->StackNames(), (std::vector<std::string>{"MainMenu", "Instruction"}));
    world->Frames(1);
    // Still on top while that frame was drawn; gone after it.
    EXPECT_EQ(stackWhileDrawing, std::vector<std::size_t>{2});
    EXPECT_EQ(world->StackNames(), std::vector<std::string>{"MainMenu"});
    EXPECT_EQ(world->ActiveNames(), std::vector<std::string>{"MainMenu"});
    EXPECT_EQ(probe.cleanUps, 1);
}

TEST_F(PageBasesTest, ADoubleTapGoesBackOnceAndTheNextOpeningClosesAgain) {
    ProbeController& probe = OpenProbe();
    Close().Click();
    Close().Click();
    // More frames than one go-back needs, so a second one queued by the second tap would have time
    // to run and be noticed.
    world->Frames(3);
    EXPECT_EQ(world->StackNames(), std::vector<std::string>{"MainMenu"});
    EXPECT_EQ(world->ActiveNames(), std::vector<std::string>{"MainMenu"});
    EXPECT_EQ(probe.cleanUps, 1);

    // The page is hidden by a close, not destroyed: the same probe object counts the second close,
    // going from 1 to 2. It also shows that the closing state does not outlast the first close.
    world->nav->ShowInstructionScreen();
    Close().Click();
    world->Frames(2);
    EXPECT_EQ(world->StackNames(), std::vector<std::string>{"MainMenu"});
    EXPECT_EQ(probe.cleanUps, 2);
}

TEST_F(PageBasesTest, WithAnInterstitialThePageGoesBackOnlyAfterTheAdClosesAndOnce) {
    world->LoadInterstitial();
    OpenProbe();
    Close().Click();
    world->Frames(1);
    ASSERT_EQ(world->interstitial->shows, 1);
    Close().Click();  // a second tap while the ad is up starts nothing
    // Lets time pass with the ad still open, to show that only its closing, not a timeout,
    // releases the go-back.
    world->RunFor(2.0);
    EXPECT_EQ(world->interstitial->shows, 1);
    EXPECT_EQ(world->StackNames(), (std::vector<std::string>{"MainMenu", "Instruction"}));

    world->interstitial->FireClosed();
    EXPECT_EQ(world->StackNames().size(), 2u);  // the go-back is posted, not run in the callback
    world->Frames(3);
    EXPECT_EQ(world->StackNames(), std::vector<std::string>{"MainMenu"});
}

TEST_F(PageBasesTest, AGoBackStillWaitingForTheAdIsDroppedWhenThePageIsHiddenMeanwhile) {
    world->LoadInterstitial();
    OpenProbe();
    Close().Click();
    world->Frames(1);
    world->nav->ShowMainScreen();  // something else navigates while the ad is up
    world->interstitial->FireClosed();
    world->Frames(3);
    // Showing the menu pushed a third entry. Had the waiting go-back still run, it would have
    // taken that entry off and left MainMenu and Instruction.
    EXPECT_EQ(world->StackNames(),
              (std::vector<std::string>{"MainMenu", "Instruction", "MainMenu"}));
    EXPECT_EQ(world->ActiveNames(), std::vector<std::string>{"MainMenu"});
}

TEST_F(PageBasesTest, EachWidgetKeepsOneListenerOverHideAndShowCycles) {
    ProbeController& probe = OpenProbe();
    engine::Button& ok = *world->PageButton(PageType::Instruction, "okButton");
    // Each cycle shows the probe page twice. If hiding left listeners behind, the first opening
    // plus 3 x 2 showings would give 7 listeners, and the single click below would count 7 times
    // instead of once.
    for (int cycle = 0; cycle < 3; ++cycle) {
        world->nav->ShowMainScreen();  // hides the probe page
        EXPECT_EQ(ok.onClick.RuntimeCount(), 0u);
        EXPECT_EQ(Close().onClick.RuntimeCount(), 0u);
        world->nav->ShowInstructionScreen();
        world->nav->ShowInstructionScreen();  // over itself: hidden and shown again
        EXPECT_EQ(ok.onClick.RuntimeCount(), 1u);
        EXPECT_EQ(Close().onClick.RuntimeCount(), 1u);
    }
    ok.Click();
    EXPECT_EQ(probe.okClicks, 1);
    // Steps of the first opening, before its first frame, then a later one after it.
    EXPECT_EQ(std::vector<std::string>(probe.steps.begin(), probe.steps.begin() + 2),
              (std::vector<std::string>{"subscribe", "init"}));
    // The page has been through its first frame by now, so the last opening records the started
    // form.
    EXPECT_EQ(probe.steps.back(), "init(started)");
}

TEST_F(PageBasesTest, AClosePageWithoutACloseButtonOrCloseViewGetsNoCloseListener) {
    struct Row {
        const char* name;
        nlohmann::json page;
    };
    const Row rows[] = {
        {"close button left empty", ProbePage("probe", false)},
        // A view of another kind: the controller has no typed view to reach a button through.
        {"plain view",
         PageNode("probe",
                  {{{"type", "BaseScreenControllerWithClose"}}, {{"type", "BaseScreenView"}}},
                  {ButtonNode("closeButton")})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Build(nlohmann::json::array());
        // Removes the probe page that Build added last, so that the row's page takes its place for
        // the same page type.
        world->nav->pages.pop_back();
        world->AddPage(PageType::Instruction, row.page);
        world->nav->ShowMainScreen();
        world->nav->ShowInstructionScreen();
        // Hides and reopens the page, so the check also covers a listener that would appear only
        // on a second subscription.
        world->nav->ShowMainScreen();
        world->nav->ShowInstructionScreen();
        engine::Button* stray = world->PageButton(PageType::Instruction, "closeButton");
        // Null in the first row, whose page has no such button; in the second row the button
        // exists but nothing listens to it.
        if (stray != nullptr) {
            EXPECT_EQ(stray->onClick.RuntimeCount(), 0u);
            stray->Click();
        }
        world->Frames(2);
        // Four showings make four entries; a go-back would have removed the last one.
        EXPECT_EQ(world->StackNames(),
                  (std::vector<std::string>{"MainMenu", "Instruction", "MainMenu", "Instruction"}));
    }
}

TEST_F(PageBasesTest, CheckBannerFollowsTheViewsFlag) {
    world->Frames(1);
    world->ads->ShowBannerAd();
    world->Frames(1);
    // Must hold before the first banner is indexed below.
    ASSERT_EQ(world->admob.banners.size(), 1u);
    engine::testing::FakeBannerView& banner = *world->admob.banners[0];
    banner.FireLoaded();
    world->AddPage(PageType::Privacy,
                   PageNode("plain", {{{"type", "BaseScreenController"}},
                                      {{"type", "BaseScreenView"}, {"withBanner", false}}}));
    world->nav->ShowMainScreen();
    world->nav->ShowPolicyScreen();
    world->PageComponent<BaseScreenController>(PageType::Privacy)->CheckBanner();
    EXPECT_EQ(banner.hides, 1);
    // The menu's view leaves withBanner out and the banner comes back, so the flag counts as set
    // by default. The hide above is seen without a frame in between, while the show is checked
    // after one.
    world->PageComponent<BaseScreenController>(PageType::MainMenu)->CheckBanner();
    world->Frames(1);
    EXPECT_EQ(banner.shows, 1);
}

TEST_F(PageBasesTest, BaseScreenClicksOnCloseAndHidesAtOnce) {
    Build(nlohmann::json::array(
        {PageNode("Screen", {{{"type", "BaseScreen"}, {"closeButton", "Screen/closeButton"}}},
                  {ButtonNode("closeButton")})}));
    engine::SceneObject* node = world->scene.Find("Screen");
    auto* screen = node->GetComponent<BaseScreen>();
    auto* close = node->Find("closeButton")->GetComponent<engine::Button>();
    close->Click();
    EXPECT_TRUE(world->TakeClick());
    // This screen sits in the scene and was not opened by the navigator, so closing it involves no
    // back stack.
    EXPECT_TRUE(world->StackNames().empty());
    int ready = 0;
    // The callback has to run even though the close click came first, and within the call itself,
    // as no frame is stepped here. An empty callback is accepted, and the second Hide does not run
    // the first one's callback again.
    screen->Hide([&] { ++ready; });
    screen->Hide({});
    EXPECT_EQ(ready, 1);
    screen->Show();
    EXPECT_TRUE(node->ActiveSelf());
    // One Show after several hides must leave exactly one close listener.
    EXPECT_EQ(close->onClick.RuntimeCount(), 1u);
}

}  // namespace
}  // namespace pages_testing
