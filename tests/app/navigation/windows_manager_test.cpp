/*
 * Drives a navigator through show, hide and back requests and checks what each causes: the back
 * stack, the pages visible under the pages root, the steps their controllers record, and the log.
 * The longer sequences are tables whose rows run in order against one world, so a row starts from
 * the state the row before it left. The step log gathers everything since the last Take, which is
 * why tests empty it before the call they are interested in. Two tests add a canvas and a UI
 * system to see the stills drawn beneath popups.
 */
#include <functional>

#include <gtest/gtest.h>

#include "app/navigation/page_config_builder.h"
#include "engine/ui/code_built_nodes.h"
#include "engine/ui/draw/canvas.h"
#include "engine/ui/draw/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/ui_system.h"
#include "tests/app/navigation/navigator_world.h"

namespace navtest {
namespace {

using Names = std::vector<std::string>;
using engine::log::Level;

// The install road from the main menu to the install result and back: each step's back stack,
// active pages and the exact page steps and requests it causes.
TEST(WindowsManagerTest, BackStackFollowsTheUsualSequences) {
    // The stack is listed from bottom to top, and the active pages in drawing order, last on top.
    // The steps are those of this row alone, because the loop empties the log after each one.
    struct Row {
        const char* step;
        std::function<void(WindowsManager&)> act;
        Names stack;
        Names active;
        Names steps;
    };
    // These four entries stay at the bottom of the stack from the versions popup to the last row.
    // For example, on({"Install"}) gives MainMenu, Mods, ModDescription, Versions, Install.
    const Names road{"MainMenu", "Mods", "ModDescription", "Versions"};
    auto on = [&road](Names top) {
        Names all = road;
        all.insert(all.end(), top.begin(), top.end());
        return all;
    };
    // A first showing records create, activate and init in that order, so a controller is already
    // active when its request arrives. A later showing has no create, because the instance is
    // kept, and going back has no init either, because it brings no new request.
    const std::vector<Row> rows{
        {"main menu at start-up",
         [](WindowsManager& n) { n.ShowMainScreen(); },
         {"MainMenu"},
         {"MainMenu"},
         {"MainMenu:create", "MainMenu:activate", "MainMenu:init"}},
        {"mods list",
         [](WindowsManager& n) { n.ShowModsScreen(); },
         {"MainMenu", "Mods"},
         {"Mods"},
         {"MainMenu:deactivate", "Mods:create", "Mods:activate", "Mods:init"}},
        {"description page",
         [](WindowsManager& n) { n.ShowModDescriptionScreen(3); },
         {"MainMenu", "Mods", "ModDescription"},
         {"ModDescription"},
         {"Mods:deactivate", "ModDescription:create", "ModDescription:activate",
          "ModDescription:init id=3"}},
        {"versions popup",
         [](WindowsManager& n) { n.ShowVersionsPopup(3); },
         road,
         {"Versions"},
         {"ModDescription:deactivate", "Versions:create", "Versions:activate",
          "Versions:init id=3"}},
        {"watch-ad popup, both callbacks present even when empty",
         [](WindowsManager& n) { n.ShowWatchAdPopup([] {}, {}); },
         on({"WatchAds"}),
         {"WatchAds"},
         {"Versions:deactivate", "WatchAds:create", "WatchAds:activate",
          "WatchAds:init onCancel(empty) onOk()"}},
        {"watch-ad popup closed by going back: no Init for the page below",
         [](WindowsManager& n) { n.GoBack(); },
         road,
         {"Versions"},
         {"WatchAds:deactivate", "Versions:activate"}},
        {"install page",
         [](WindowsManager& n) { n.ShowInstallModScreen(3); },
         on({"Install"}),
         {"Install"},
         {"Versions:deactivate", "Install:create", "Install:activate", "Install:init id=3"}},
        {"manual install: saving popup over the install page",
         [](WindowsManager& n) { n.ShowSavingPopup(); },
         on({"Install", "Saving"}),
         {"Install", "Saving"},
         {"Saving:create", "Saving:activate", "Saving:init"}},
        {"save reported: saving hidden, message shown",
         [](WindowsManager& n) { n.HideSavingPopup(); },
         on({"Install", "Message"}),
         {"Install", "Message"},
         {"Saving:deactivate", "Message:create", "Message:activate",
          "Message:init locKey=file_saved"}},
        {"result page: HideWindow(Install) pops Message and hides the install page",
         [](WindowsManager& n) { n.ShowInstallModResultScreen(); },
         on({"Install", "InstallResult"}),
         {"InstallResult", "Message"},
         {"Install:deactivate", "InstallResult:create", "InstallResult:activate",
          "InstallResult:init"}},
        {"message again while it is active: pushed and Init only",
         [](WindowsManager& n) { n.ShowUniversalMessage("file_saved"); },
         on({"Install", "InstallResult", "Message"}),
         {"InstallResult", "Message"},
         {"Message:init locKey=file_saved"}},
        {"message OK button",
         [](WindowsManager& n) { n.HideWindow(PageType::Message); },
         on({"Install", "InstallResult"}),
         {"InstallResult"},
         {"Message:deactivate"}},
        {"back to the mods",
         [](WindowsManager& n) {
             // Each of the two hides pops one entry, whatever it holds: the first takes
             // InstallResult off the stack and the second takes Install. The road is then bare,
             // and the main menu is pushed on top of it as a second MainMenu entry. Versions,
             // though on top for a moment, is not activated, since hiding a window does not show
             // the page below.
             n.HideInstallModScreen();
             n.HideInstallModResultScreen();
             n.ShowMainScreen();
         },
         on({"MainMenu"}),
         {"MainMenu"},
         {"InstallResult:deactivate", "MainMenu:activate", "MainMenu:init"}},
    };

    // One world serves all the rows; a fresh one per row would lose the stack and the instances
    // that later rows count on.
    NavigatorWorld world;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.step);
        row.act(*world.nav);
        EXPECT_EQ(world.StackNames(), row.stack);
        EXPECT_EQ(world.ActiveNames(), row.active);
        EXPECT_EQ(world.log.Take(), row.steps);
    }
    // One instance per kind, created as children of the pages root and named after the type; the
    // main menu, shown last, is drawn above the other pages and below the popups; nothing was
    // logged as a problem.
    EXPECT_EQ(world.pagesRoot->ChildCount(), 9u);
    // Mods, ModDescription, Install and InstallResult take the indexes 0 to 3, so the main menu is
    // at 4 and the first of the four popups at 5, nine children in all.
    EXPECT_EQ(world.pagesRoot->Child(4)->Name(), "MainMenu");
    EXPECT_EQ(world.pagesRoot->Child(5)->Name(), "Versions");
    // Looking the page up by its path and asking the navigator for it have to lead to the same
    // node.
    EXPECT_EQ(world.scene.Find("pages/InstallResult"),
              world.nav->OpenedPage(PageType::InstallResult));
    EXPECT_TRUE(world.logSink.Lines().empty());
}

// Drawing order is the order of the pages root's children (last on top). A node authored under
// the pages root, as the loading page is, stays between the pages and the popups.
TEST(WindowsManagerTest, PopupsDrawAboveThePagesTheyCoverWhateverTheOrderOfCreation) {
    // The children are listed whether active or not, because a hidden page keeps its place among
    // them and that place decides what covers what later.
    struct Row {
        const char* step;
        std::function<void(WindowsManager&)> act;
        Names children;
    };
    const std::vector<Row> rows{
        {"consent over the loading page on a first run",
         [](WindowsManager& n) { n.ShowConsentPage({}); },
         {"Loading", "Consent"}},
        {"main menu opened beneath the loading page",
         [](WindowsManager& n) { n.ShowMainScreen(); },
         {"MainMenu", "Loading", "Consent"}},
        {"a message, made before the privacy page",
         [](WindowsManager& n) {
             // Showing and hiding the message at once leaves its inactive node behind, so that the
             // privacy page in the next row is created after a popup and still has to go below it.
             n.ShowUniversalMessage("a");
             n.HideWindow(PageType::Message);
         },
         {"MainMenu", "Loading", "Consent", "Message"}},
        {"privacy page made later goes below the popups",
         [](WindowsManager& n) { n.ShowPolicyScreen(); },
         {"MainMenu", "Privacy", "Loading", "Consent", "Message"}},
        {"the message shown again covers it",
         [](WindowsManager& n) { n.ShowUniversalMessage("b"); },
         {"MainMenu", "Privacy", "Loading", "Consent", "Message"}},
        {"the consent page shown again covers the message",
         [](WindowsManager& n) { n.ShowConsentPage({}); },
         {"MainMenu", "Privacy", "Loading", "Message", "Consent"}},
        {"back to the privacy page, then the main menu again",
         [](WindowsManager& n) {
             // Before this row the stack is Consent, MainMenu, Privacy, Message, Consent. The two
             // steps back pop the upper Consent and Message and leave Privacy on top. Going back
             // reorders nothing, as Message stays below Consent; showing the main menu again moves
             // it above Privacy but not above Loading.
             n.GoBack();
             n.GoBack();
             n.ShowMainScreen();
         },
         {"Privacy", "MainMenu", "Loading", "Message", "Consent"}},
    };
    NavigatorWorld world;
    // This node has to exist before the first row, whose expected order already counts it.
    world.pagesRoot->CreateChild("Loading");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.step);
        row.act(*world.nav);
        Names children;
        // All children are read here rather than through ActiveNames, which would leave out the
        // hidden ones.
        for (const auto& child : world.pagesRoot->Children())
            children.push_back(child->Name());
        EXPECT_EQ(children, row.children);
    }
}

// A navigator that draws: a 540 x 1200 canvas, the pages root over all of it, and a description
// page filled red.
struct StillWorld : NavigatorWorld {
    // The UI system is given a pointer to the canvas, so the canvas is declared first and
    // destroyed after it.
    engine::Canvas canvas;
    std::unique_ptr<engine::UiSystem> ui;

    StillWorld() {
        // The Image type used in the template below has to be registered before that page is first
        // shown; an unknown component type makes the request fail.
        engine::RegisterUiComponents(registry);
        ui = std::make_unique<engine::UiSystem>(scene, &canvas);
        // NavigatorWorld does not set this, so its other users run without stills.
        nav->ui = ui.get();
        engine::StretchToParent(*pagesRoot);
        nlohmann::json description =
            PageNode("ModDescription", {{{"type", "Image"}, {"color", "#ff0000"}}});
        // The page stretches over the pages root, which itself covers the canvas, so the red
        // reaches the middle pixel that a test reads.
        description["rect"] = {{"stretch", true}};
        // The template is exchanged before the first showing, since later showings reuse the
        // instance already made.
        EntryFor(PageType::ModDescription)->PageTemplate = Template(description);
    }
};

// A popup that takes the place of a page (versions, watch ad) pictures what the pages showed just
// before, and that still is drawn beneath the popup, where the page was, while the popup is shown;
// a popup shown over a page that stays visible (a message) takes none. Closing a popup frees its
// still; a popup hidden by a later page keeps it for when the way back shows it again. The back
// stack is the same as without stills.
TEST(WindowsManagerTest, APopupInPlaceOfAPageShowsAStillOfItUntilItCloses) {
    StillWorld world;

    // The two flags say whether a popup holds a still at all, not whether it is being drawn: under
    // the install page the versions popup keeps its still while no PageStill node is active.
    struct Row {
        const char* step;
        std::function<void(WindowsManager&)> act;
        Names stack;
        Names children;  // the active children of the pages root, in drawing order
        bool versionsStill;
        bool watchAdStill;
    };
    // The watch-ad popup in place of the versions popup is the deepest case: two stills exist at
    // once and one node is drawn. Going back frees the watch-ad still and the node has to return
    // to the one of the versions popup.
    const std::vector<Row> rows{
        {"the description page",
         [](WindowsManager& n) { n.ShowModDescriptionScreen(3); },
         {"ModDescription"},
         {"ModDescription"},
         false,
         false},
        {"the versions popup in its place",
         [](WindowsManager& n) { n.ShowVersionsPopup(3); },
         {"ModDescription", "Versions"},
         {"PageStill", "Versions"},
         true,
         false},
        {"the watch-ad popup in place of the versions popup",
         [](WindowsManager& n) { n.ShowWatchAdPopup({}, {}); },
         {"ModDescription", "Versions", "WatchAds"},
         {"PageStill", "WatchAds"},
         true,
         true},
        {"no: back to the versions popup",
         [](WindowsManager& n) { n.GoBack(); },
         {"ModDescription", "Versions"},
         {"PageStill", "Versions"},
         true,
         false},
        {"a message over it takes no still",
         [](WindowsManager& n) { n.ShowUniversalMessage("a"); },
         {"ModDescription", "Versions", "Message"},
         {"PageStill", "Versions", "Message"},
         true,
         false},
        {"the message confirmed",
         [](WindowsManager& n) { n.HideWindow(PageType::Message); },
         {"ModDescription", "Versions"},
         {"PageStill", "Versions"},
         true,
         false},
        {"the install page hides the popup, which keeps its still",
         [](WindowsManager& n) { n.ShowInstallModScreen(3); },
         {"ModDescription", "Versions", "Install"},
         {"Install"},
         true,
         false},
        {"back to the popup",
         [](WindowsManager& n) { n.GoBack(); },
         {"ModDescription", "Versions"},
         {"PageStill", "Versions"},
         true,
         false},
        {"the popup closed",
         [](WindowsManager& n) { n.GoBack(); },
         {"ModDescription"},
         {"ModDescription"},
         false,
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.step);
        // A frame runs before each request, so the screen has shown what the last row left before
        // a popup pictures it.
        world.loop.RunFrames(1);
        row.act(*world.nav);
        EXPECT_EQ(world.StackNames(), row.stack);
        EXPECT_EQ(world.ActiveNames(), row.children);
        const engine::Texture* versions = world.nav->StillOf(PageType::Versions);
        // Both popups are checked after every row, which catches a still freed too early as well
        // as one kept too long.
        EXPECT_EQ(versions != nullptr, row.versionsStill);
        EXPECT_EQ(world.nav->StillOf(PageType::WatchAds) != nullptr, row.watchAdStill);
        // The node may be absent or inactive; both mean that no still is drawn, and the list of
        // active children above has already checked which rows expect one.
        engine::SceneObject* node = world.pagesRoot->Find("PageStill");
        if (node != nullptr && node->ActiveSelf()) {
            // It draws the still of the popup right above it.
            const PageType over =
                TryParsePageType(world.pagesRoot->Child(node->SiblingIndex() + 1)->Name())
                    .value_or(PageType::None);
            // Where two stills exist, this tells them apart: beneath WatchAds the node has to draw
            // the watch-ad still, and after going back the versions one.
            EXPECT_EQ(node->GetComponent<engine::Image>()->GetTexture(), world.nav->StillOf(over));
        }
    }
}

// The still is the page as the screen showed it, at the output's size.
TEST(WindowsManagerTest, AStillShowsThePageAsTheScreenDid) {
    StillWorld world;
    world.nav->ShowModDescriptionScreen(0);
    // The description page has to be drawn once before the popup takes its place, or there would
    // be no screen content to compare the still with.
    world.loop.RunFrames(1);
    world.nav->ShowVersionsPopup(0);
    const engine::Texture* still = world.nav->StillOf(PageType::Versions);
    ASSERT_NE(still, nullptr);
    EXPECT_EQ(still->Width(), 540);
    EXPECT_EQ(still->Height(), 1200);
    // The canvas holds the frame from before the popup until another one runs. The pixel read next
    // is the middle of the 540 x 1200 canvas, at 270, 600.
    world.loop.RunFrames(1);
    // The versions template here draws nothing: the screen shows the still of the red page.
    EXPECT_EQ(world.canvas.PixelAt(270, 600), (engine::Color{255, 0, 0, 255}));
}

TEST(WindowsManagerTest, ShowingTheTopPageAgainCyclesItAndGoingBackOverTwinsDoesToo) {
    NavigatorWorld world;
    world.nav->ShowMainScreen();
    // The steps of the first showing are dropped, so that the next check sees the second showing
    // alone.
    world.log.Take();

    // The page on top is hidden before a new one is shown, even when both are the same instance.
    // It therefore goes inactive and active again, receives the new request, and gets a second
    // entry on the stack.
    world.nav->ShowMainScreen();
    EXPECT_EQ(world.log.Take(),
              (Names{"MainMenu:deactivate", "MainMenu:activate", "MainMenu:init"}));
    EXPECT_EQ(world.StackNames(), (Names{"MainMenu", "MainMenu"}));

    // The upper MainMenu entry is popped and its instance hidden, then the entry below shows that
    // same instance again. It gets no Init, as with any step back.
    world.nav->GoBack();
    EXPECT_EQ(world.log.Take(), (Names{"MainMenu:deactivate", "MainMenu:activate"}));
    EXPECT_EQ(world.StackNames(), (Names{"MainMenu"}));
    EXPECT_EQ(world.ActiveNames(), (Names{"MainMenu"}));
    // Two entries on the stack shared one instance, so no second node was made.
    EXPECT_EQ(world.pagesRoot->ChildCount(), 1u);
}

// HideWindow does two separate things for a type that has been shown: it deactivates that type's
// page, and it pops the top entry if there is one. The two concern the same page only when the
// named type is on top.
TEST(WindowsManagerTest, HideWindowPopsTheTopWhateverItHolds) {
    NavigatorWorld world;
    world.nav->ShowMainScreen();
    world.nav->ShowSavingPopup();
    world.log.Take();

    // MainMenu is not on top: Saving's entry goes, Saving stays visible, MainMenu is hidden.
    world.nav->HideWindow(PageType::MainMenu);
    EXPECT_EQ(world.StackNames(), (Names{"MainMenu"}));
    EXPECT_EQ(world.ActiveNames(), (Names{"Saving"}));
    EXPECT_EQ(world.log.Take(), (Names{"MainMenu:deactivate"}));

    // A type never shown: nothing at all, the stack keeps its top.
    world.nav->HideWindow(PageType::Settings);
    EXPECT_EQ(world.StackNames(), (Names{"MainMenu"}));
    EXPECT_TRUE(world.log.Take().empty());

    // Hiding a shown type on an empty stack only deactivates it.
    world.nav->HideWindow(PageType::MainMenu);
    // The call before took the last entry, so this one finds the stack empty while Saving is still
    // visible.
    world.nav->HideWindow(PageType::Saving);
    EXPECT_TRUE(world.nav->PagesStack().empty());
    EXPECT_TRUE(world.ActiveNames().empty());
}

TEST(WindowsManagerTest, MessageClosedByItsButtonLeavesThePageBelowAsItWas) {
    NavigatorWorld world;
    world.nav->ShowInstallModScreen(1);
    world.log.Take();
    world.nav->ShowUniversalMessage("msg_not_installed");
    world.nav->HideWindow(PageType::Message);
    // Install records no step: a message shown over a page does not deactivate it, so closing the
    // message has nothing to activate again.
    EXPECT_EQ(world.log.Take(),
              (Names{"Message:create", "Message:activate", "Message:init locKey=msg_not_installed",
                     "Message:deactivate"}));
    EXPECT_EQ(world.StackNames(), (Names{"Install"}));
    EXPECT_EQ(world.ActiveNames(), (Names{"Install"}));
}

TEST(WindowsManagerTest, GoBackOnAnEmptyStackDoesNothingAndFromTheLastEntryLeavesNoPage) {
    NavigatorWorld world;
    // Nothing has been shown yet, so there is neither an entry to pop nor a page to hide.
    world.nav->GoBack();
    EXPECT_TRUE(world.log.Take().empty());

    world.nav->ShowModsScreen();
    world.log.Take();
    // The entry popped is the only one, so its page is hidden and no other takes its place.
    world.nav->GoBack();
    EXPECT_EQ(world.log.Take(), (Names{"Mods:deactivate"}));
    EXPECT_TRUE(world.nav->PagesStack().empty());
    EXPECT_TRUE(world.ActiveNames().empty());
    world.nav->GoBack();
    EXPECT_TRUE(world.log.Take().empty());
}

TEST(WindowsManagerTest, UnservedRequestsLogTheErrorAndLeaveTheHiddenPageOnTop) {
    // The setUp function changes a fresh world's page list before anything is shown, so the cases
    // do not affect one another.
    struct Case {
        const char* what;
        PageType type;
        std::function<void(NavigatorWorld&)> setUp;
        std::string error;  // an exact error line
    };
    const std::string settingsError =
        "Cannot find prefab for type <Settings> or type is incorrect!";
    const std::vector<Case> cases{
        {"no entry", PageType::Settings,
         [](NavigatorWorld& w) {
             std::erase_if(w.nav->pages,
                           [](const Page& p) { return p.type == PageType::Settings; });
         },
         settingsError},
        {"empty template", PageType::Settings,
         [](NavigatorWorld& w) { w.EntryFor(PageType::Settings)->PageTemplate.reset(); },
         settingsError},
        {"the first of two entries decides", PageType::Settings,
         [](NavigatorWorld& w) {
             // The entry without a template goes ahead of the good one. The search stops at the
             // first entry of the type and does not fall back to the second, so the request fails.
             w.nav->pages.insert(w.nav->pages.begin(), Page{PageType::Settings, nullptr});
         },
         settingsError},
        {"None", PageType::None, [](NavigatorWorld&) {},
         "Cannot find prefab for type <None> or type is incorrect!"},
        {"a number without a name", static_cast<PageType>(42), [](NavigatorWorld&) {},
         "Cannot find prefab for type <42> or type is incorrect!"},
        {"a template that does not build", PageType::Settings,
         [](NavigatorWorld& w) {
             // The unknown type is no error while the template is made; it comes up when the
             // navigator builds the page. The path in the message is the label that Template gives
             // to whatever it makes.
             w.EntryFor(PageType::Settings)->PageTemplate =
                 w.Template({{"name", "x"}, {"components", {{{"type", "NoSuchComponent"}}}}});
         },
         "Cannot create the page Settings: pages/test.json: node '', field 'type': unknown "
         "component type 'NoSuchComponent'"},
        {"a template with a number for a child's name", PageType::Settings,
         [](NavigatorWorld& w) {
             // Here the root itself is sound and the fault lies in a child, so a partly built page
             // would show up in the child count below.
             w.EntryFor(PageType::Settings)->PageTemplate =
                 w.Template({{"name", "x"}, {"children", {{{"name", 5}}}}});
         },
         "Cannot create the page Settings: pages/test.json: node '', field 'name': expected a "
         "string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavigatorWorld world;
        c.setUp(world);
        // A page is shown first so that the failing request has something to hide.
        world.nav->ShowMainScreen();
        world.log.Take();

        // The page on top is hidden although the request then fails: MainMenu stays on the stack
        // but inactive, no page is visible, and the requested type is not pushed.
        world.nav->ShowWindow(PageConfigBuilder(c.type).Build(), false);
        EXPECT_EQ(world.logSink.Count(Level::Error, c.error), 1) << world.logSink.Lines().size();
        // The total is checked besides the exact line, so that one failure is not reported twice
        // in different words.
        EXPECT_EQ(world.logSink.Lines().size(), 1u);
        EXPECT_EQ(world.log.Take(), (Names{"MainMenu:deactivate"}));
        EXPECT_EQ(world.StackNames(), (Names{"MainMenu"}));
        EXPECT_TRUE(world.ActiveNames().empty());
        // The one child is MainMenu; nothing of the failed page may stay under the pages root.
        EXPECT_EQ(world.pagesRoot->ChildCount(), 1u);
        EXPECT_EQ(world.nav->OpenedPage(c.type), nullptr);
    }
}

TEST(WindowsManagerTest, ControllerIsTheFirstPageComponentOfTheRootAndKeepsTheRequest) {
    NavigatorWorld world;
    // The root gets Plain, first and second in that order, and a child with a recorder of its own.
    // Three recorders could take the request, and a component that is no controller stands ahead
    // of them.
    nlohmann::json root = PageNode("first", nlohmann::json::array({{{"type", "Plain"}}}));
    root["components"].push_back({{"type", "RecordingPage"}, {"label", "second"}});
    root["children"] = nlohmann::json::array({PageNode("child")});
    world.EntryFor(PageType::Versions)->PageTemplate = world.Template(root);
    auto cfg = PageConfigBuilder(PageType::Versions).AddData("id", 4).Build();

    world.nav->ShowWindow(cfg, false);
    // The root's components are created and activated one after the other, then the child's. The
    // request comes last and goes to first alone; Plain is passed over, and second and child get
    // no init.
    EXPECT_EQ(world.log.Take(),
              (Names{"first:create", "first:activate", "second:create", "second:activate",
                     "child:create", "child:activate", "first:init id=4"}));
    // The page holds the very request it was given and may read it after Init.
    EXPECT_EQ(world.Controller(PageType::Versions)->lastConfig, cfg);

    // A page without a controller is simply shown.
    world.EntryFor(PageType::Saving)->PageTemplate = world.Template({{"name", "bare"}});
    world.nav->ShowSavingPopup();
    EXPECT_EQ(world.StackNames(), (Names{"Versions", "Saving"}));
    EXPECT_EQ(world.ActiveNames(), (Names{"Versions", "Saving"}));
}

TEST(WindowsManagerTest, AFailingInitIsLoggedAndThePageStaysShown) {
    NavigatorWorld world;
    nlohmann::json root = PageNode("strict");
    // Without extra components the recorder is at index 0. With strict set, its Init reads the id
    // and throws when it is missing or not an integer.
    root["components"][0]["strict"] = true;
    world.EntryFor(PageType::Install)->PageTemplate = world.Template(root);

    // This request has no id, so Init throws. The navigator catches the exception and logs its
    // text, and the page, already active and on the stack, stays there.
    world.nav->ShowWindow(PageConfigBuilder(PageType::Install).Build(), false);
    EXPECT_TRUE(
        world.logSink.Has(Level::Error, "Install page: Init failed: Page data key id is missing"));
    EXPECT_EQ(world.StackNames(), (Names{"Install"}));
    EXPECT_EQ(world.ActiveNames(), (Names{"Install"}));

    // A request of the wrong type is refused the same way.
    world.logSink.Clear();
    // The id is the text "3", not the number; it is not converted, so the read fails for its type
    // instead of for a missing key.
    world.nav->ShowWindow(PageConfigBuilder(PageType::Install).AddData("id", "3").Build(), false);
    EXPECT_TRUE(world.logSink.Has(
        Level::Error, "Install page: Init failed: Page data key id does not hold an integer"));
    world.logSink.Clear();
    // The instance whose Init failed twice takes a proper request without any error, so a failure
    // does not spoil the page for later showings.
    world.nav->ShowInstallModScreen(3);
    EXPECT_TRUE(world.logSink.Lines().empty());
}

}  // namespace
}  // namespace navtest
