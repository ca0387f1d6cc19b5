#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/ui/base/base_screen_controller.h"
#include "engine/ui/image.h"
#include "engine/ui/localized_text.h"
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

// Keeps the request of its page's latest opening.
class RequestRecorder : public CoreV2::UI::BaseScreenController {
  public:
    std::shared_ptr<PageConfig> last;
    void Init(std::shared_ptr<PageConfig> cfg) override {
        BaseScreenController::Init(cfg);
        last = cfg;
    }
};

// The row of the latest mods: made once, on the menu's first frame, from the catalog's dates
// (newest first, on one date the higher id first, a record without a date last), each card
// showing its mod's picture and title; a tap clicks and opens that mod's description page in
// place of the menu.
TEST(MainMenuNewModsTest, TheLatestModsAreCardsThatOpenTheirModsPage) {
    PageWorldOptions options;
    options.registerMore = [](engine::ComponentRegistry& registry) {
        registry.Register<RequestRecorder>("RequestRecorder")
            .Base<CoreV2::UI::BaseScreenController>();
    };
    PageWorld world(options);
    AddAppPages(world);
    nlohmann::json menu = MainMenuTemplate();
    menu["components"][1]["newMods"] = "newMods";
    menu["components"][1]["catalog"] = "menu/mods.json";
    menu["components"][1]["newModCard"] = "menu/card.json";
    menu["children"].push_back(EmptyNode("newMods"));
    world.nav->pages.erase(world.nav->pages.begin() + 1);  // the main menu of AddAppPages
    world.AddPage(PageType::MainMenu, menu);
    world.AddPage(
        PageType::ModDescription,
        PageNode("ModDescription", {{{"type", "RequestRecorder"}}, {{"type", "BaseScreenView"}}}));
    world.nav->ShowMainScreen();
    world.Frames(2);

    engine::SceneObject* row = world.nav->OpenedPage(PageType::MainMenu)->Find("newMods");
    Names cards, pictures, titles;
    for (const auto& card : row->Children()) {
        cards.push_back(card->Name());
        pictures.push_back(
            card->Find("descriptionButton/picture")->GetComponent<engine::Image>()->sprite);
        titles.push_back(
            card->Find("descriptionButton/title")->GetComponent<engine::LocalizedText>()->key);
    }
    EXPECT_EQ(cards, (Names{"newMod_1", "newMod_3", "newMod_0"}));
    EXPECT_EQ(pictures, (Names{"b.png", "d.png", "a.png"}));
    EXPECT_EQ(titles, (Names{"mod_title_2", "mod_title_4", "mod_title_1"}));

    world.TakeClick();
    row->Find("newMod_3/descriptionButton")->GetComponent<engine::Button>()->Click();
    EXPECT_TRUE(world.TakeClick());
    EXPECT_EQ(world.StackNames(), (Names{"MainMenu", "ModDescription"}));
    EXPECT_EQ(world.PageComponent<RequestRecorder>(PageType::ModDescription)->last->ReadInt("id"),
              3);

    // Back on the menu, the row is as it was: no second set of cards.
    world.nav->GoBack();
    world.Frames(1);
    EXPECT_EQ(row->ChildCount(), 3u);
}

}  // namespace
}  // namespace pages_testing
