/*
 * Drives the app's small pages through the navigator and compares two lists: the stack of opened
 * pages and the pages active right now. They differ because a page can stay on the stack while it
 * is inactive. The fixture begins on the main menu with one frame already run; its tests then open
 * pages, click their buttons and check names, texts and click sounds. The last test builds its own
 * world with a loading page in the scene and checks that the controllers all hold the same
 * managers.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/ui/base/base_screen_controller.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "tests/app/ui/pages/page_templates.h"

namespace pages_testing {
namespace {

using Names = std::vector<std::string>;

struct SimplePagesTest : ::testing::Test {
    SimplePagesTest() {
        AddAppPages(world);
        world.nav->ShowMainScreen();
        world.Frames(1);
    }
    // Reads the text off the opened message page. No step is checked for null, so a message must
    // have been shown first.
    std::string Message() {
        return world.nav->OpenedPage(PageType::Message)
            ->Find("messageText")
            ->GetComponent<engine::Text>()
            ->GetText();
    }
    PageWorld world;
};

TEST_F(SimplePagesTest, TwoMessagesInARowReplaceTheTextAndOneOkRemovesOnlyTheTopEntry) {
    world.nav->ShowUniversalMessage("msg_one");
    EXPECT_EQ(Message(), "First message");
    world.nav->ShowUniversalMessage("msg_two");
    EXPECT_EQ(Message(), "Second message");
    EXPECT_EQ(world.StackNames(), (Names{"MainMenu", "Message", "Message"}));
    // Both stack entries share one page: the stack has three names, but Message is active only
    // once, beside the menu it leaves active.
    EXPECT_EQ(world.ActiveNames(), (Names{"MainMenu", "Message"}));

    world.PageButton(PageType::Message, "yesButton")->Click();
    EXPECT_TRUE(world.TakeClick());
    // One click takes one of the two Message entries off the stack, yet the page goes inactive, so
    // the entry left behind is not active either.
    EXPECT_EQ(world.StackNames(), (Names{"MainMenu", "Message"}));
    EXPECT_EQ(world.ActiveNames(), Names{"MainMenu"});
}

TEST_F(SimplePagesTest, AMessageKeyWithoutAnEntryShowsTheServicesMarker) {
    world.nav->ShowUniversalMessage("no_such_key");
    // The expected marker is asked of the same service instead of being spelled out; the next
    // check rules out that both sides are merely empty.
    EXPECT_EQ(Message(), world.localization.GetString("Translations", "no_such_key"));
    EXPECT_NE(Message(), "");
}

TEST_F(SimplePagesTest, PrivacyOpenedFromTheInstructionsAndAcceptedLeadsToTheMainMenu) {
    world.nav->ShowInstructionScreen();
    world.PageButton(PageType::Instruction, "policyBtn")->Click();
    EXPECT_EQ(world.StackNames(), (Names{"MainMenu", "Instruction", "Privacy"}));
    // Unlike a message, the privacy page leaves none of the pages below it active.
    EXPECT_EQ(world.ActiveNames(), Names{"Privacy"});
    // Drops the click of policyBtn, so that the check below speaks only for acceptButton.
    world.TakeClick();
    world.PageButton(PageType::Privacy, "acceptButton")->Click();
    EXPECT_TRUE(world.TakeClick());
    // Accepting pushes a second MainMenu instead of unwinding to the first, so the stack grows
    // from three entries to four.
    EXPECT_EQ(world.StackNames(), (Names{"MainMenu", "Instruction", "Privacy", "MainMenu"}));
    EXPECT_EQ(world.ActiveNames(), Names{"MainMenu"});
}

TEST_F(SimplePagesTest, ClosingThePrivacyPageGoesBackToThePageThatOpenedIt) {
    world.nav->ShowInstructionScreen();
    world.nav->ShowPolicyScreen();
    world.PageButton(PageType::Privacy, "closeButton")->Click();
    world.Frames(2);
    EXPECT_EQ(world.StackNames(), (Names{"MainMenu", "Instruction"}));
    world.PageButton(PageType::Instruction, "closeButton")->Click();
    world.Frames(2);
    EXPECT_EQ(world.StackNames(), Names{"MainMenu"});
}

TEST_F(SimplePagesTest, EachPrivacyOpeningSizesTheTextAnewAndShowsItFromTheTop) {
    world.nav->ShowPolicyScreen();
    engine::SceneObject* page = world.nav->OpenedPage(PageType::Privacy);
    auto* fitter =
        page->Find("descriptionScrollRect/content")->GetComponent<engine::ContentSizeFitter>();
    auto* scroll = page->Find("descriptionScrollRect")->GetComponent<engine::ScrollView>();
    std::vector<bool> fitterWhileDrawing;
    // Samples the fitter once per frame in the draw phase. The stage refers to locals of this
    // test, so no frame may run after they are gone.
    world.loop.AddStage(engine::FramePhase::Draw,
                        [&] { fitterWhileDrawing.push_back(fitter->IsEnabled()); });
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        scroll->SetVerticalNormalizedPosition(0.0f);  // read down to the end
        fitterWhileDrawing.clear();
        world.Frames(2);
        // Off for the first frame after the opening, on again from its end.
        EXPECT_EQ(fitterWhileDrawing, (std::vector<bool>{false, true}));
        EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
        // Reopens the page for the next pass. The fitter and scroll pointers were looked up once,
        // so the loop relies on the navigator reusing the same page object.
        world.nav->ShowMainScreen();
        world.nav->ShowPolicyScreen();
    }
}

}  // namespace
}  // namespace pages_testing

namespace pages_testing {
namespace {

TEST(PageSingletonsTest, TheLoadingPageAndEveryPageTheNavigatorMakesShareTheThreeSingletons) {
    PageWorldOptions options;
    // The loading page sits in the scene from the start, so its controller is found by scene path
    // below and not through the navigator.
    options.pagesChildren = nlohmann::json::array({LoadingNode()});
    options.stored = ConsentGiven();
    PageWorld world(std::move(options));
    AddAppPages(world);
    std::vector<CoreV2::UI::BaseScreenController*> controllers = {
        world.scene.Find("Pages/Loading")->GetComponent<CoreV2::UI::BaseScreenController>()};
    world.nav->ShowConsentPage({});
    world.nav->ShowMainScreen();
    world.nav->ShowUniversalMessage("msg_one");
    world.nav->ShowInstructionScreen();
    world.nav->ShowPolicyScreen();
    for (PageType type : {PageType::Consent, PageType::MainMenu, PageType::Message,
                          PageType::Instruction, PageType::Privacy})
        controllers.push_back(world.PageComponent<CoreV2::UI::BaseScreenController>(type));
    for (const auto* controller : controllers) {
        // Has to precede the TypeName call, which goes through the pointer; ASSERT ends the test
        // here, where EXPECT would carry on.
        ASSERT_NE(controller, nullptr);
        SCOPED_TRACE(controller->TypeName());
        EXPECT_EQ(controller->windowsManager, world.nav);
        EXPECT_EQ(controller->soundsManager, world.sounds);
        EXPECT_EQ(controller->adsManager, world.ads);
    }
    // Only the fonts, which these tests do without, are missing.
    for (const auto& line : world.logs.Lines())
        EXPECT_TRUE(line.text.find("No binding") == std::string::npos ||
                    line.text.find("No binding for FontLibrary") == 0)
            << line.text;
}

}  // namespace
}  // namespace pages_testing
