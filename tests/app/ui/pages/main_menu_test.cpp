#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/toggle.h"
#include "tests/app/ui/pages/page_templates.h"

namespace pages_testing {
namespace {

using Names = std::vector<std::string>;

struct MainMenuTest : ::testing::Test {
    void Open(bool soundAuthoredOn = true) {
        AddAppPages(world);
        world.nav->pages.erase(world.nav->pages.begin() + 1);  // the main menu of AddAppPages
        world.AddPage(PageType::MainMenu, MainMenuTemplate(soundAuthoredOn));
        world.nav->ShowMainScreen();
        world.Frames(1);
        toggle = world.nav->OpenedPage(PageType::MainMenu)
                     ->Find("soundButton")
                     ->GetComponent<engine::Toggle>();
        toggle->onValueChanged.Add([this](bool) { ++toggleEvents; });
    }
    engine::Button& ButtonAt(const char* name) {
        return *world.PageButton(PageType::MainMenu, name);
    }
    // Away to the instructions and back, as the close button would.
    void VisitAndReturn() {
        world.nav->ShowInstructionScreen();
        world.nav->GoBack();
    }

    PageWorld world;
    engine::Toggle* toggle = nullptr;
    int toggleEvents = 0;
};

TEST_F(MainMenuTest, EachButtonClicksAndOpensItsPageInPlaceOfTheMenu) {
    Open();
    struct Row {
        const char* button;
        const char* page;
    };
    const Row rows[] = {{"modsButton", "Mods"},
                        {"instructionsButton", "Instruction"},
                        {"privacyButton", "Privacy"},
                        {"settingsButton", "Settings"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.button);
        world.TakeClick();
        ButtonAt(row.button).Click();
        EXPECT_TRUE(world.TakeClick());
        EXPECT_EQ(world.StackNames(), (Names{"MainMenu", row.page}));
        EXPECT_EQ(world.ActiveNames(), Names{row.page});
        world.nav->GoBack();
    }
    // Every visit and return left one listener on each of the five widgets.
    for (const char* name : {"modsButton", "instructionsButton", "privacyButton", "settingsButton"})
        EXPECT_EQ(ButtonAt(name).onClick.RuntimeCount(), 1u) << name;
    EXPECT_EQ(toggle->onValueChanged.RuntimeCount(), 2u);  // the menu's and this test's
}

TEST_F(MainMenuTest, TheToggleSwitchesTheSoundAndSwitchingOnIsHeard) {
    Open();
    world.TakeClick();
    toggle->SetIsOn(false);
    EXPECT_FALSE(world.sounds->IsSoundOn());
    EXPECT_FALSE(world.TakeClick());
    toggle->SetIsOn(true);
    EXPECT_TRUE(world.sounds->IsSoundOn());
    EXPECT_TRUE(world.TakeClick());
}

TEST_F(MainMenuTest, ReturningSetsTheToggleFromTheSoundSwitchOnlyWhenTheyDiffer) {
    Open();
    world.TakeClick();
    VisitAndReturn();  // toggle and switch agree: nothing fires
    EXPECT_EQ(toggleEvents, 0);
    EXPECT_FALSE(world.TakeClick());

    world.sounds->SetIsSoundOn(false);  // switched off elsewhere
    VisitAndReturn();
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_EQ(toggleEvents, 1);
    EXPECT_FALSE(world.sounds->IsSoundOn());
    EXPECT_FALSE(world.TakeClick());
}

TEST_F(MainMenuTest, TheFirstShowingLeavesTheToggleAsAuthoredAndTheFirstTapSwitchesOn) {
    Open(false);
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_TRUE(world.sounds->IsSoundOn());
    EXPECT_EQ(toggleEvents, 0);
    world.TakeClick();
    toggle->SetIsOn(!toggle->IsOn());  // a tap
    EXPECT_TRUE(world.sounds->IsSoundOn());
    EXPECT_TRUE(world.TakeClick());
}

}  // namespace
}  // namespace pages_testing
