#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/ui/utils/ui_page.h"
#include "app/ui/utils/ui_page_controller.h"
#include "engine/scene/scene_template.h"
#include "tests/app/ui/pages/page_templates.h"
#include "tests/app/ui/road_world.h"

namespace road_testing {
namespace {

using CoreV2::UI::UIPage;
using CoreV2::UI::UIPageController;

const Names kToVersions = {"MainMenu", "Mods", "ModDescription", "Versions"};
const Names kToInstall = {"MainMenu", "Mods", "ModDescription", "Versions", "Install"};

// The install road with the real main menu, message, instructions, privacy and consent pages and
// a mods list with its back control in front of the road's stand-ins; presses of the back key go
// through the world's router as the UI's input sends them.
struct BackKeyRoad {
    BackKeyRoad() {
        auto& pages = road.world.nav->pages;
        auto real = [](PageType type, nlohmann::json root) {
            return Page{type, engine::SceneTemplate::FromJson(
                                  "pages/" + PageTypeName(type) + ".json", std::move(root))};
        };
        pages.insert(pages.begin(), {real(PageType::MainMenu, pages_testing::MainMenuTemplate()),
                                     real(PageType::Message, pages_testing::MessageTemplate()),
                                     real(PageType::Instruction, pages_testing::HelpTemplate()),
                                     real(PageType::Privacy, pages_testing::PrivacyTemplate()),
                                     real(PageType::Consent, pages_testing::ConsentTemplate()),
                                     real(PageType::Mods, ModsWithBack())});
    }
    // The mods list as its template has it: a header with a back control, and the entries.
    static nlohmann::json ModsWithBack() {
        nlohmann::json children = nlohmann::json::array({ButtonNode("closeButton")});
        for (int id = 0; id < 3; ++id) {
            const std::string name = "mod_" + std::to_string(id);
            children.push_back(Node(name,
                                    {{{"type", "ModSelectScrollViewItem"},
                                      {"modId", id},
                                      {"descriptionButton", name + "/descriptionButton"}}},
                                    nlohmann::json::array({ButtonNode("descriptionButton")})));
        }
        return PageNode("mods",
                        {{{"type", "BaseScreenControllerWithHeader"}},
                         {{"type", "BaseScreenViewWithHeader"}, {"closeButton", "closeButton"}}},
                        children);
    }
    bool Press() { return road.world.backKeys.Route(); }

    RoadWorld road;
};

// Each page on top of the navigator, one press of the back key: whether the page took it,
// whether it clicked, and the back stack and pages once the frames after it have run. Pages with
// a close or back control are pressed twice in the same frame: the second press lands while the
// first close sequence runs and does nothing.
TEST(BackKeyPagesTest, EachPageDoesWhatItsBackControlDoes) {
    struct Row {
        const char* name;
        std::function<void(RoadWorld&)> reach;
        int presses;
        bool taken;
        bool click;
        Names stack;
        Names active;
    };
    auto menuThen = [](std::function<void(WindowsManager&)> open) {
        return [open](RoadWorld& road) {
            road.world.nav->ShowMainScreen();
            open(*road.world.nav);
            road.world.Frames(1);
        };
    };
    const Row rows[] = {
        {"instructions",
         menuThen([](WindowsManager& nav) { nav.ShowInstructionScreen(); }),
         2,
         true,
         true,
         {"MainMenu"},
         {"MainMenu"}},
        {"privacy",
         menuThen([](WindowsManager& nav) { nav.ShowPolicyScreen(); }),
         2,
         true,
         true,
         {"MainMenu"},
         {"MainMenu"}},
        {"settings",
         menuThen([](WindowsManager& nav) { nav.ShowSettingsPopup(); }),
         2,
         true,
         true,
         {"MainMenu"},
         {"MainMenu"}},
        {"mods list",
         menuThen([](WindowsManager& nav) { nav.ShowModsScreen(); }),
         2,
         true,
         true,
         {"MainMenu"},
         {"MainMenu"}},
        {"description",
         [](RoadWorld& road) {
             road.WalkToVersions(0);
             road.world.nav->GoBack();
             road.world.Frames(3);
         },
         2,
         true,
         true,
         {"MainMenu", "Mods"},
         {"Mods"}},
        {"versions",
         [](RoadWorld& road) { road.WalkToVersions(0); },
         2,
         true,
         true,
         {"MainMenu", "Mods", "ModDescription"},
         {"ModDescription"}},
        {"watch ad: as its no button",
         [](RoadWorld& road) {
             road.WalkToVersions(0);
             road.Button(PageType::Versions, "installButton").Click();
         },
         1,
         true,
         true,
         kToVersions,
         {"Versions"}},
        {"install",
         [](RoadWorld& road) { road.WalkToInstall(0); },
         2,
         true,
         true,
         kToVersions,
         {"Versions"}},
        {"install result",
         [](RoadWorld& road) {
             road.WalkToInstall(0);
             road.Button(PageType::Install, "installModButton").Click();
             // The result page follows once the opener has taken the file.
             road.RunUntil([&road] { return road.world.StackNames().back() == "InstallResult"; });
         },
         2,
         true,
         true,
         kToVersions,
         {"Versions"}},
        {"message: as its confirm button",
         menuThen([](WindowsManager& nav) { nav.ShowUniversalMessage("file_saved"); }),
         1,
         true,
         true,
         {"MainMenu"},
         {"MainMenu"}},
        {"saving: nothing",
         [](RoadWorld& road) {
             road.WalkToInstall(0);
             road.world.nav->ShowSavingPopup();
         },
         2,
         true,
         false,
         {"MainMenu", "Mods", "ModDescription", "Versions", "Install", "Saving"},
         {"Install", "Saving"}},
        {"consent: nothing",
         [](RoadWorld& road) { road.world.nav->ShowConsentPage({}); },
         2,
         true,
         false,
         {"Consent"},
         {"Consent"}},
        {"main menu: the system's",
         [](RoadWorld& road) { road.world.nav->ShowMainScreen(); },
         1,
         false,
         false,
         {"MainMenu"},
         {"MainMenu"}},
        {"main menu shown again over old entries: the system's",
         [](RoadWorld& road) {
             road.WalkToVersions(0);
             road.world.nav->ShowMainScreen();
         },
         1,
         false,
         false,
         {"MainMenu", "Mods", "ModDescription", "Versions", "MainMenu"},
         {"MainMenu"}},
        {"no page yet: the system's", [](RoadWorld&) {}, 1, false, false, {}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        BackKeyRoad back;
        RoadWorld& road = back.road;
        row.reach(road);
        road.world.TakeClick();
        bool taken = false;
        for (int i = 0; i < row.presses; ++i)
            taken = back.Press() || taken;
        EXPECT_EQ(taken, row.taken);
        EXPECT_EQ(road.world.TakeClick(), row.click);
        road.world.Frames(3);
        EXPECT_EQ(road.world.StackNames(), row.stack);
        EXPECT_EQ(road.world.ActiveNames(), row.active);
    }
}

// The description page cleans up as its close button does: the pager is emptied at the press.
TEST(BackKeyPagesTest, TheDescriptionPageEmptiesItsPagerAtThePress) {
    BackKeyRoad back;
    back.road.WalkToVersions(0);
    back.road.world.nav->GoBack();
    back.road.world.Frames(3);
    ASSERT_FALSE(back.road.Pictures().empty());
    EXPECT_TRUE(back.Press());
    EXPECT_TRUE(back.road.Pictures().empty());
}

// During the versions popup's wait its overlay covers the close button: the press does nothing,
// and the install page opens when the wait is over.
TEST(BackKeyPagesTest, DuringTheVersionsWaitThePressDoesNothing) {
    BackKeyRoad back;
    RoadWorld& road = back.road;
    road.WalkToVersions(0);
    road.Button(PageType::Versions, "installButton").Click();
    road.Button(PageType::WatchAds, "yesButton").Click();
    road.world.Frames(2);
    engine::SceneObject* wait = road.world.nav->OpenedPage(PageType::Versions)->Find("waitPage");
    ASSERT_TRUE(wait->ActiveInHierarchy());
    road.world.TakeClick();
    EXPECT_TRUE(back.Press());
    EXPECT_FALSE(road.world.TakeClick());
    road.world.Frames(3);
    EXPECT_EQ(road.world.StackNames(), kToVersions);
    road.world.RunFor(3.2);
    EXPECT_EQ(road.world.StackNames(), kToInstall);
}

// Two presses in one frame are two presses, each taken once: where the first goes back at once
// (the watch-ad popup's no), the second goes to the page then on top.
TEST(BackKeyPagesTest, TwoPressesInOneFrameAfterAnImmediateGoBackReachTheNextPage) {
    BackKeyRoad back;
    RoadWorld& road = back.road;
    road.WalkToVersions(0);
    road.Button(PageType::Versions, "installButton").Click();
    EXPECT_TRUE(back.Press());
    EXPECT_TRUE(back.Press());
    road.world.Frames(3);
    EXPECT_EQ(road.world.StackNames(), (Names{"MainMenu", "Mods", "ModDescription"}));
}

// The back key follows the interstitial rule of the close sequence: the page goes back only once
// the ad has closed, and presses while the ad is up start nothing.
TEST(BackKeyPagesTest, WithAnInterstitialThePageGoesBackAfterTheAdOnce) {
    for (bool installPage : {false, true}) {
        SCOPED_TRACE(installPage ? "install page's back button" : "instructions' close button");
        BackKeyRoad back;
        RoadWorld& road = back.road;
        road.world.LoadInterstitial();
        Names before;
        Names after;
        if (installPage) {
            road.WalkToInstall(0);
            before = kToInstall;
            after = kToVersions;
        } else {
            road.world.nav->ShowMainScreen();
            road.world.nav->ShowInstructionScreen();
            before = {"MainMenu", "Instruction"};
            after = {"MainMenu"};
        }
        road.world.Frames(1);
        const int shown = road.world.interstitial->shows;
        EXPECT_TRUE(back.Press());
        road.world.Frames(1);
        ASSERT_EQ(road.world.interstitial->shows, shown + 1);
        EXPECT_TRUE(back.Press());
        road.world.RunFor(1.0);
        EXPECT_EQ(road.world.interstitial->shows, shown + 1);
        EXPECT_EQ(road.world.StackNames(), before);

        road.world.interstitial->FireClosed();
        road.world.Frames(3);
        EXPECT_EQ(road.world.StackNames(), after);
    }
}

// An animated page that goes back on the key takes the press from the navigator's page; one with
// nothing to return to leaves it to the navigator's page.
TEST(BackKeyPagesTest, AnAnimatedPageTakesThePressBeforeTheNavigatorsPage) {
    BackKeyRoad back;
    RoadWorld& road = back.road;
    UIPageController controller(8);
    road.world.container.Bind<UIPageController>(&controller);
    auto animated = [&road](const std::string& name, bool start) -> UIPage& {
        auto made = engine::SceneTemplate::FromJson(
            name + ".json",
            {{"name", name},
             {"components",
              {{{"type", "UIPage"}, {"deactivateIsStart", !start}, {"hideIsByEscape", true}}}}});
        return *road.world.scene.Instantiate(*made, road.world.scene.Root()).GetComponent<UIPage>();
    };
    UIPage& first = animated("First", true);
    UIPage& second = animated("Second", false);
    road.world.nav->ShowMainScreen();
    road.world.nav->ShowSettingsPopup();
    road.world.RunFor(0.1);
    second.ShowThis(true);
    road.world.TakeClick();

    EXPECT_TRUE(back.Press());
    road.world.Frames(3);
    EXPECT_FALSE(second.Object().ActiveSelf());
    EXPECT_TRUE(first.Object().ActiveSelf());
    EXPECT_FALSE(road.world.TakeClick());
    EXPECT_EQ(road.world.StackNames(), (Names{"MainMenu", "Settings"}));

    // The first page returned to nothing: the settings page closes.
    EXPECT_TRUE(back.Press());
    road.world.Frames(3);
    EXPECT_TRUE(first.Object().ActiveSelf());
    EXPECT_EQ(road.world.StackNames(), (Names{"MainMenu"}));
}

// The loading page takes the key while it runs, over the consent page and over the main menu
// opened beneath it; once it has gone, the main menu leaves the press to the system.
TEST(BackKeyLoadingTest, TheLoadingPageTakesThePressUntilItEnds) {
    pages_testing::PageWorldOptions options;
    options.pagesChildren = nlohmann::json::array({pages_testing::LoadingNode()});
    pages_testing::PageWorld world(std::move(options));
    pages_testing::AddAppPages(world);
    world.Frames(1);
    ASSERT_EQ(world.StackNames(), Names{"Consent"});
    EXPECT_TRUE(world.backKeys.Route());
    world.Frames(2);
    EXPECT_EQ(world.StackNames(), Names{"Consent"});

    world.PageButton(PageType::Consent, "acceptButton")->Click();
    world.RunFor(1.5);
    ASSERT_EQ(world.StackNames(), Names{"MainMenu"});
    ASSERT_TRUE(world.scene.Find("Pages/Loading")->ActiveSelf());
    EXPECT_TRUE(world.backKeys.Route());

    world.RunFor(6.0);
    ASSERT_FALSE(world.scene.Find("Pages/Loading")->ActiveSelf());
    EXPECT_FALSE(world.backKeys.Route());
    EXPECT_EQ(world.StackNames(), Names{"MainMenu"});
}

}  // namespace
}  // namespace road_testing
