#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/catalog/mod_text_keys.h"
#include "app/ui/pages/description/pager_dots.h"
#include "app/ui/pages/description/pagin_item.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/snap_pager.h"
#include "tests/app/ui/road_world.h"

namespace road_testing {
namespace {

using CoreV2::UI::AppDescriptionScreen::AppDescriptionScreenController;
using engine::log::Level;

struct DescriptionPageTest : ::testing::Test {
    void OpenList() {
        road.world.nav->ShowMainScreen();
        road.world.nav->ShowModsScreen();
        road.world.Frames(1);
    }
    void Tap(int id) {
        road.Button(PageType::Mods, "mod_" + std::to_string(id) + "/descriptionButton").Click();
    }
    void Close(PageType type) {
        road.Button(type, "closeButton").Click();
        road.world.Frames(1);  // the posted go-back runs and goes back at the end of the frame
    }
    engine::ContentSizeFitter& Fitter() {
        return *road.world.nav->OpenedPage(PageType::ModDescription)
                    ->Find("contentScroll/content")
                    ->GetComponent<engine::ContentSizeFitter>();
    }

    RoadWorld road;
};

TEST_F(DescriptionPageTest, AnEntryOpensItsModsPageAndModBAfterModAShowsOnlyBsPictures) {
    OpenList();
    Tap(1);
    EXPECT_TRUE(road.world.TakeClick());
    EXPECT_EQ(road.world.StackNames(), (Names{"MainMenu", "Mods", "ModDescription"}));
    EXPECT_EQ(road.Page<AppDescriptionScreenController>(PageType::ModDescription).ModId(), 1);
    EXPECT_EQ(road.Pictures(), (Names{"b1", "b2", "b3"}));
    EXPECT_EQ(road.TextOf(PageType::ModDescription, "headerText"), "Title 2");
    EXPECT_EQ(road.TextOf(PageType::ModDescription, "contentScroll/content/descriptionText"),
              "About 2");
    // Each panel's image is fitted to its 16:9 picture inside the 456 x 266 box, and stays so
    // once the pager has laid its panels out.
    road.world.Frames(2);
    const engine::SceneObject* image = road.world.nav->OpenedPage(PageType::ModDescription)
                                           ->Find("scrollSnap/content")
                                           ->Child(0)
                                           ->Find("image");
    EXPECT_FLOAT_EQ(image->Rect().size.x, 456.0f);
    EXPECT_FLOAT_EQ(image->Rect().size.y, 256.5f);

    road.world.Frames(1);
    road.world.logs.Clear();
    Close(PageType::ModDescription);
    EXPECT_EQ(road.world.StackNames(), (Names{"MainMenu", "Mods"}));
    EXPECT_TRUE(road.Pictures().empty());
    EXPECT_TRUE(road.world.logs.Has(Level::Warning, "ON CLOSE"));
    // Once by the close itself, once more by the hiding that follows.
    EXPECT_EQ(road.world.logs.Count(Level::Warning, "CLEAN -> 0"), 2);

    Tap(0);
    road.world.Frames(3);  // the re-activation routine finds the pager filled and adds nothing
    EXPECT_EQ(road.Pictures(), (Names{"a1", "a2"}));
    EXPECT_EQ(road.TextOf(PageType::ModDescription, "headerText"), "Title 1");
}

TEST_F(DescriptionPageTest, ComingBackFromTheVersionsPopupRefillsThePagerAfterTwoFrames) {
    OpenList();
    Tap(1);
    road.world.Frames(1);
    auto& scroll = *road.world.nav->OpenedPage(PageType::ModDescription)
                        ->Find("contentScroll")
                        ->GetComponent<engine::ScrollView>();
    scroll.SetVerticalNormalizedPosition(0.0f);
    road.Button(PageType::ModDescription, "nextButton").Click();
    EXPECT_EQ(road.world.StackNames(), (Names{"MainMenu", "Mods", "ModDescription", "Versions"}));
    EXPECT_TRUE(road.Pictures().empty());  // hiding the page destroyed its panels

    road.world.Frames(1);
    Close(PageType::Versions);
    ASSERT_EQ(road.world.StackNames(), (Names{"MainMenu", "Mods", "ModDescription"}));
    EXPECT_TRUE(road.Pictures().empty());
    road.world.Frames(1);
    EXPECT_TRUE(road.Pictures().empty());
    EXPECT_FALSE(Fitter().IsEnabled());  // off for the frame before the refill
    road.world.Frames(1);
    EXPECT_EQ(road.Pictures(), (Names{"b1", "b2", "b3"}));
    EXPECT_TRUE(Fitter().IsEnabled());
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 1.0f);
    EXPECT_EQ(road.TextOf(PageType::ModDescription, "headerText"), "Title 2");
    road.world.Frames(3);
    EXPECT_EQ(road.Pictures().size(), 3u);
}

// A page shown again by going back and hidden before its refill ran: the refill must not fill
// the hidden page, or the next opening shows the old mod's pictures before its own.
TEST_F(DescriptionPageTest, APageHiddenBeforeItsRefillShowsOnlyTheNextModsPictures) {
    OpenList();
    Tap(1);
    road.world.Frames(1);
    road.Button(PageType::ModDescription, "nextButton").Click();
    road.world.Frames(1);
    Close(PageType::Versions);
    road.world.Frames(1);  // the refill has switched the fitter off and waits a frame
    road.world.nav->ShowModsScreen();
    road.world.Frames(1);
    EXPECT_TRUE(road.Pictures().empty());
    EXPECT_TRUE(Fitter().IsEnabled());  // a refill stopped between its steps leaves it on

    Tap(2);
    road.world.Frames(3);
    EXPECT_EQ(road.Pictures(), (Names{"c1"}));
}

TEST(DescriptionPageIdTest, AnIdOutsideTheScreenshotListsEmptiesThePagerAndStillSetsTheTexts) {
    struct Case {
        int id;
        bool openedBefore;
    };
    for (const Case c :
         {Case{-1, false}, Case{3, false}, Case{4, false}, Case{-1, true}, Case{3, true}}) {
        SCOPED_TRACE(std::to_string(c.id) + (c.openedBefore ? " after mod 1" : " first"));
        RoadWorld road;
        road.world.nav->ShowMainScreen();
        if (c.openedBefore) {
            road.world.nav->ShowModDescriptionScreen(1);
            road.world.Frames(1);
            road.world.nav->ShowMainScreen();
        }
        road.world.nav->ShowModDescriptionScreen(c.id);
        EXPECT_TRUE(
            road.world.logs.Has(Level::Error, "Incorrect page ID -> " + std::to_string(c.id)));
        EXPECT_FALSE(road.world.logs.Contains("Init failed"));
        EXPECT_TRUE(road.Pictures().empty());
        EXPECT_EQ(road.TextOf(PageType::ModDescription, "headerText"),
                  road.world.localization.GetString("Translations", ModTitleKey(c.id)));
        EXPECT_EQ(road.TextOf(PageType::ModDescription, "contentScroll/content/descriptionText"),
                  road.world.localization.GetString("Translations", ModDescriptionKey(c.id)));

        // Going back to the page later finds nothing to refill.
        road.world.Frames(1);
        road.world.nav->ShowVersionsPopup(c.id);
        road.world.nav->GoBack();
        road.world.Frames(3);
        EXPECT_TRUE(road.Pictures().empty());
    }
    // The last index is valid.
    RoadWorld road;
    road.world.nav->ShowModDescriptionScreen(2);
    EXPECT_FALSE(road.world.logs.Contains("Incorrect page ID"));
    EXPECT_EQ(road.Pictures(), (Names{"c1"}));
}

// A page whose template names no screenshot lists takes each mod's from its catalog record, when
// the mod is first shown; a record whose list cannot be read gets an empty pager, and an id past
// the catalog is refused as before.
TEST(DescriptionPageCatalogTest, ScreenshotListsComeFromTheCatalogRecords) {
    RoadWorld road(RoadOptions{.imagesFromCatalog = true});
    road.world.appCore->modDescriptions->data[2].images = "road/none.json";
    road.world.nav->ShowModDescriptionScreen(1);
    EXPECT_EQ(road.Pictures(), (Names{"b1", "b2", "b3"}));
    road.world.Frames(1);
    road.world.nav->ShowMainScreen();
    road.world.nav->ShowModDescriptionScreen(0);
    EXPECT_EQ(road.Pictures(), (Names{"a1", "a2"}));

    road.world.Frames(1);
    road.world.nav->ShowMainScreen();
    road.world.nav->ShowModDescriptionScreen(2);
    EXPECT_TRUE(road.Pictures().empty());
    EXPECT_TRUE(road.world.logs.Contains("AppDescriptionScreenController: mod 2: "));
    EXPECT_EQ(road.TextOf(PageType::ModDescription, "headerText"), "Title 3");

    road.world.Frames(1);
    road.world.nav->ShowMainScreen();
    road.world.nav->ShowModDescriptionScreen(3);
    EXPECT_TRUE(road.world.logs.Has(Level::Error, "Incorrect page ID -> 3"));
    EXPECT_TRUE(road.Pictures().empty());
}

TEST(PaginItemTest, ATapPlaysTheClickShowsTheOverlayAndReportsTheIdWhenAsked) {
    RoadWorld road;
    engine::SceneObject& item = road.world.scene.Instantiate(
        *engine::SceneTemplate::FromJson(
            "item.json",
            Node("item", {{{"type", "Button"}}, {{"type", "PaginItem"}, {"overlayGo", "overlay"}}},
                 {{{"name", "overlay"}, {"active", false}}})),
        road.world.scene.Root());
    auto& pagin = *item.GetComponent<CoreV2::UI::Items::PaginItem>();
    engine::SceneObject& overlay = *item.Find("overlay");

    item.GetComponent<engine::Button>()->Click();
    EXPECT_TRUE(road.world.TakeClick());
    EXPECT_TRUE(overlay.ActiveSelf());
    pagin.SetSelected(false);
    EXPECT_FALSE(overlay.ActiveSelf());

    std::vector<int> told;
    pagin.SetId(7);
    pagin.OnItemClick = [&told](int id) { told.push_back(id); };
    item.GetComponent<engine::Button>()->Click();
    EXPECT_EQ(told, std::vector<int>{7});
    EXPECT_TRUE(overlay.ActiveSelf());
}

// Five authored dots under a pager of three panels: the dots follow the panels that come and go
// and the panel the pager rests on; a tap on a dot moves the pager.
TEST(PagerDotsTest, DotsFollowThePanelCountAndTheRestingPanelAndMoveThePager) {
    RoadWorld road;
    nlohmann::json panels = nlohmann::json::array();
    for (int i = 0; i < 3; ++i)
        panels.push_back({{"name", "p" + std::to_string(i)}});
    nlohmann::json pager = Node("pager", {{{"type", "SnapPager"}, {"snapDuration", 0.1}}},
                                {{{"name", "content"}, {"children", panels}}});
    pager["rect"] = Box(300, 200);
    nlohmann::json dots = nlohmann::json::array(), refs = nlohmann::json::array();
    for (int i = 0; i < 5; ++i) {
        const std::string name = "dot" + std::to_string(i);
        dots.push_back(Node(
            name,
            {{{"type", "Button"}}, {{"type", "PaginItem"}, {"overlayGo", "dots/" + name + "/on"}}},
            {{{"name", "on"}, {"active", false}}}));
        refs.push_back("dots/" + name);
    }
    engine::SceneObject& root = road.world.scene.Instantiate(
        *engine::SceneTemplate::FromJson(
            "dots.json",
            Node("root", nlohmann::json::array(),
                 {pager, Node("dots", {{{"type", "PagerDots"}, {"pager", "pager"}, {"dots", refs}}},
                              dots)})),
        road.world.scene.Root());
    auto* snap = root.Find("pager")->GetComponent<engine::SnapPager>();
    auto shown = [&] {
        std::string out;  // one letter a dot: hidden, shown, selected
        for (int i = 0; i < 5; ++i) {
            engine::SceneObject& dot = *root.Find("dots/dot" + std::to_string(i));
            out += !dot.ActiveSelf() ? '-' : dot.Find("on")->ActiveSelf() ? 'O' : 'o';
        }
        return out;
    };
    road.world.Frames(2);
    EXPECT_EQ(shown(), "Ooo--");
    snap->GoToPanel(2);
    road.world.Frames(20);
    EXPECT_EQ(shown(), "ooO--");
    root.Find("dots/dot1")->GetComponent<engine::Button>()->Click();
    road.world.Frames(20);
    EXPECT_EQ(snap->CurrentPanel(), 1);
    EXPECT_EQ(shown(), "oOo--");
    // A dot past the panels moves nothing; emptying the pager hides every dot.
    root.Find("dots/dot4")->GetComponent<engine::Button>()->Click();
    road.world.Frames(20);
    EXPECT_EQ(snap->CurrentPanel(), 1);
    while (snap->PanelCount() > 0)
        snap->RemoveLastPanel();
    road.world.Frames(1);
    EXPECT_EQ(shown(), "-----");
}

}  // namespace
}  // namespace road_testing
