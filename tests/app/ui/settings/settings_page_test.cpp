/*
 * Checks how the settings page turns the resting position of its language pager into the selected
 * locale. Panels and locales are matched by index: 0 is en, 1 is ru, 2 is de. A press changes the
 * page's index at once, but the locale, the saved preference, the front panel and the click sound
 * follow only when the pager has come to rest, so the tests press, settle and then check.
 * SettingsWorld wraps RoadWorld with these steps; its page lookups need the settings page to be
 * open.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/ui/pages/settings/settings_page_controller.h"
#include "tests/app/ui/road_world.h"

namespace road_testing {
namespace {

using CoreV2::UI::SettingsPage::SettingsPageController;
using engine::log::Level;

// The tests append the two numbers, panels first and locales second: "4 3" is four panels for
// three locales.
constexpr const char* kCountError =
    "Language scroll snap child count not equals lang codes count -> ";

struct SettingsWorld {
    explicit SettingsWorld(RoadOptions options = {}) : road(std::move(options)) {}

    void Open() {
        road.world.nav->ShowMainScreen();
        road.world.nav->ShowSettingsPopup();
        // Settle's half second leaves ample room for the 0.1 s snapDuration that RoadWorld gives
        // this pager.
        Settle();
    }
    // Frames until the first-frame routine has run and the pager has come to rest.
    void Settle() { road.world.RunFor(0.5); }
    // Runs no frames, so several presses can follow each other before the pager moves. A missing
    // button throws from RoadWorld's Button.
    void Press(const char* button) { road.Button(PageType::Settings, button).Click(); }
    void Close() {
        Press("closeButton");
        road.world.Frames(2);
    }

    SettingsPageController& Page() { return road.Page<SettingsPageController>(PageType::Settings); }
    engine::SnapPager& Pager() {
        return *road.world.nav->OpenedPage(PageType::Settings)
                    ->Find("scrollSnap")
                    ->GetComponent<engine::SnapPager>();
    }
    // Which buttons can be pressed: prev, then next.
    std::vector<bool> Pressable() {
        return {road.Button(PageType::Settings, "prevButton").IsPressable(),
                road.Button(PageType::Settings, "nextButton").IsPressable()};
    }
    // Gives an empty string when no locale is selected, so a test can compare codes without a null
    // check.
    std::string Selected() {
        const engine::Locale* locale = road.world.localization.SelectedLocale();
        return locale == nullptr ? "" : locale->code;
    }
    // The "locale" entry as flushed to the preference file.
    std::string Flushed() {
        // Opens a second store on the same file, so it sees what was written to disk and not what
        // the live store holds in memory. Without an entry the result is empty.
        return engine::PreferenceStore(road.world.preferences.File()).GetString("locale");
    }
    // Takes the last child as the front one, so there must be at least one panel. A commit changes
    // the child order: lang_1 becomes the last of three, while the pager still counts it as panel
    // 1.
    std::string FrontPanel() {
        engine::SceneObject* content = Pager().Content();
        return content->Child(content->ChildCount() - 1)->Name();
    }

    RoadWorld road;
};

TEST(SettingsPageTest, TheButtonsMoveThePagerAndThePanelItRestsOnIsCommitted) {
    SettingsWorld w;
    w.Open();
    EXPECT_EQ(w.Pager().CurrentPanel(), 0);
    EXPECT_EQ(w.Pressable(), (std::vector<bool>{false, true}));  // first panel
    EXPECT_FALSE(w.road.world.TakeClick());  // resting on the selected locale commits nothing
    EXPECT_FALSE(w.road.world.preferences.HasKey("locale"));

    w.Press("nextButton");
    // The index is already 1 here, while the selected locale stays "en" until the pager rests.
    EXPECT_EQ(w.Page().CurrLocaleId(), 1);
    EXPECT_FALSE(w.road.world.TakeClick());  // a press alone is silent and commits nothing
    EXPECT_EQ(w.Selected(), "en");
    w.Settle();
    EXPECT_TRUE(w.road.world.TakeClick());
    EXPECT_EQ(w.Selected(), "ru");
    EXPECT_EQ(w.Flushed(), "ru");
    EXPECT_EQ(w.FrontPanel(), "lang_1");
    EXPECT_EQ(w.Pressable(), (std::vector<bool>{true, true}));  // a middle panel

    w.Press("nextButton");
    w.Settle();
    EXPECT_EQ(w.Flushed(), "de");
    EXPECT_TRUE(w.road.world.TakeClick());
    EXPECT_EQ(w.Pressable(), (std::vector<bool>{true, false}));  // last panel

    // Next on the last panel changes nothing.
    w.Press("nextButton");
    w.Settle();
    EXPECT_EQ(w.Page().CurrLocaleId(), 2);
    EXPECT_EQ(w.Pager().CurrentPanel(), 2);
    EXPECT_FALSE(w.road.world.TakeClick());

    // Two presses before the pager rests advance twice; the panel reported last is committed.
    w.Press("prevButton");
    w.Press("prevButton");
    // No frame ran between the two presses, yet both counted: 2 to 1 to 0.
    EXPECT_EQ(w.Page().CurrLocaleId(), 0);
    w.Settle();
    EXPECT_EQ(w.Pager().CurrentPanel(), 0);
    EXPECT_EQ(w.Selected(), "en");
    EXPECT_EQ(w.Flushed(), "en");
    EXPECT_EQ(w.Pressable(), (std::vector<bool>{false, true}));
}

TEST(SettingsPageTest, WithOneLanguageNextIsOffAndPrevChangesNothing) {
    RoadOptions options;
    options.languagePanels = 1;
    SettingsWorld w(options);
    w.Open();
    // The only panel is both first and last, and the last-panel state applies: prev can be
    // pressed, next cannot.
    EXPECT_EQ(w.Pressable(), (std::vector<bool>{true, false}));
    w.Press("prevButton");
    w.Settle();
    EXPECT_EQ(w.Page().CurrLocaleId(), 0);
    EXPECT_FALSE(w.road.world.TakeClick());
}

TEST(SettingsPageTest, AChosenLanguageIsShownAgainWithoutACommitAndSurvivesARestart) {
    // Declared outside the block so that only this string outlives the first world, as a
    // preference would outlive a run.
    std::string flushedFile;
    {
        SettingsWorld w;
        w.Open();
        w.Press("nextButton");
        w.Press("nextButton");
        w.Settle();
        ASSERT_EQ(w.Selected(), "de");
        w.Close();
        // Uses up the click of the commit to "de", so that the check after reopening cannot pick
        // it up.
        w.road.world.TakeClick();

        // Reopened: the pager already rests on the panel; nothing is committed again.
        w.road.world.preferences.SetString("locale", "untouched");
        // The marker just stored is no locale code: a commit on reopening would replace it with
        // "de", so finding it intact shows that none happened.
        w.road.world.nav->ShowSettingsPopup();
        w.Settle();
        EXPECT_EQ(w.Pager().CurrentPanel(), 2);
        EXPECT_EQ(w.Pressable(), (std::vector<bool>{true, false}));
        EXPECT_FALSE(w.road.world.TakeClick());
        EXPECT_EQ(w.road.world.preferences.GetString("locale"), "untouched");
        w.road.world.preferences.SetString("locale", "de");
        flushedFile = w.Flushed();
    }
    EXPECT_EQ(flushedFile, "de");

    // The next run starts with what the store holds; the start-up routine selects it.
    RoadOptions restart;
    restart.stored = {{"locale", flushedFile}};
    SettingsWorld next(restart);
    // Has to run before the page opens. RoadWorld builds its string table with "en" selected, and
    // the page takes the selected locale as it finds it.
    next.road.StartCore();
    EXPECT_EQ(next.Selected(), "de");
    next.Open();
    // The pager starts on its first panel and moves to the selected one, committing it again.
    EXPECT_EQ(next.Pager().CurrentPanel(), 2);
    EXPECT_EQ(next.Page().CurrLocaleId(), 2);
    EXPECT_EQ(next.Flushed(), "de");
    EXPECT_EQ(next.FrontPanel(), "lang_2");
}

TEST(SettingsPageTest, APanelCountOtherThanTheLocaleCountIsReportedAndUnmatchedIndexesDoNothing) {
    {
        SCOPED_TRACE("four panels, three locales");
        RoadOptions options;
        options.languagePanels = 4;
        SettingsWorld w(options);
        w.Open();
        // Reported once per opening; after the reopening below the count is 2, with no frame run
        // since the page was shown.
        EXPECT_EQ(w.road.world.logs.Count(Level::Error, std::string(kCountError) + "4 3"), 1);
        // Three presses lead from panel 0 over 1 and 2 to 3, one index past the last locale.
        for (int i = 0; i < 3; ++i) {
            w.Press("nextButton");
            w.Settle();
        }
        // The fourth panel has no locale: the third stays committed and in front.
        EXPECT_EQ(w.Pager().CurrentPanel(), 3);
        EXPECT_EQ(w.Selected(), "de");
        EXPECT_EQ(w.Flushed(), "de");
        EXPECT_EQ(w.FrontPanel(), "lang_2");
        w.Close();
        w.road.world.nav->ShowSettingsPopup();
        EXPECT_EQ(w.road.world.logs.Count(Level::Error, std::string(kCountError) + "4 3"), 2);
    }
    {
        SCOPED_TRACE("two panels, the third locale selected");
        RoadOptions options;
        options.languagePanels = 2;
        options.stored = {{"locale", "de"}};
        SettingsWorld w(options);
        // Selects "de", index 2, while the two panels end at index 1, so the pager has no panel to
        // move to.
        w.road.StartCore();
        w.Open();
        EXPECT_TRUE(w.road.world.logs.Has(Level::Error, std::string(kCountError) + "2 3"));
        EXPECT_EQ(w.Pager().CurrentPanel(), 0);  // left where it is
        EXPECT_EQ(w.Selected(), "de");
        // The stored "de" was handed to the world and not written to the file, so an empty result
        // shows that the page flushed nothing.
        EXPECT_EQ(w.Flushed(), "");
    }
    {
        SCOPED_TRACE("no locales");
        SettingsWorld w;
        // Swaps in a service without locales after the world is built but before the page opens
        // and counts them.
        w.road.world.localization = engine::LocalizationService();
        w.Open();
        EXPECT_TRUE(w.road.world.logs.Has(Level::Error, std::string(kCountError) + "3 0"));
        EXPECT_TRUE(
            w.road.world.logs.Has(Level::Warning, "Unknown lang code -> \nResetting to default"));
        w.Press("nextButton");
        w.Settle();
        // Panel 1 has no locale to match, so coming to rest there writes no preference.
        EXPECT_FALSE(w.road.world.preferences.HasKey("locale"));
    }
}

TEST(SettingsPageTest, AnUnknownSelectedLocaleResetsToTheFirst) {
    SettingsWorld w;
    // The three locales remain, only the selection is gone. The reset to index 0 therefore counts
    // as a real change and is committed with a click, unlike an opening with "en" already
    // selected.
    w.road.world.localization.SetSelectedLocale(nullptr);
    w.Open();
    EXPECT_TRUE(
        w.road.world.logs.Has(Level::Warning, "Unknown lang code -> \nResetting to default"));
    EXPECT_EQ(w.Selected(), "en");
    EXPECT_EQ(w.Flushed(), "en");
    EXPECT_TRUE(w.road.world.TakeClick());
}

}  // namespace
}  // namespace road_testing
