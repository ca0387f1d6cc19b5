#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/ui/pages/consent/consent_screen_controller.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/toggle.h"
#include "tests/app/ui/pages/page_templates.h"

namespace pages_testing {
namespace {

using CoreV2::UI::ConsentScreen::ConsentScreenController;
using Names = std::vector<std::string>;

// The consent page opened as the loading page opens it, after its first frame.
struct ConsentPage {
    explicit ConsentPage(bool admobOn = true, bool unityOn = false) {
        world.AddPage(PageType::Consent, ConsentTemplate(admobOn, unityOn));
        world.AddPage(PageType::MainMenu, MainMenuTemplate());
        world.Frames(1);  // the ad manager starts
        world.nav->ShowConsentPage([this] {
            closedWhileShown = world.nav->OpenedPage(PageType::Consent)->ActiveSelf();
            ++closes;
        });
        world.Frames(1);  // the page's first frame
        world.TakeClick();
    }
    engine::SceneObject& Page() { return *world.nav->OpenedPage(PageType::Consent); }
    engine::Button& ButtonAt(const std::string& path) {
        return *world.PageButton(PageType::Consent, path);
    }
    engine::Toggle& ToggleAt(const std::string& path) {
        return *Page().Find(path)->GetComponent<engine::Toggle>();
    }
    std::string Pref(const char* key) {
        return world.preferences.HasKey(key) ? world.preferences.GetString(key) : "(none)";
    }
    // The key the accept button's label shows.
    std::string AcceptLabel() {
        return Page().Find("acceptButton/label")->GetComponent<engine::LocalizedText>()->key;
    }
    // Which of header, main and settings sub-pages are active.
    std::vector<bool> SubPages() {
        return {Page().Find("settingsTextHeader")->ActiveSelf(),
                Page().Find("mainSubPage")->ActiveSelf(),
                Page().Find("settingsSubPage")->ActiveSelf()};
    }

    PageWorld world;
    int closes = 0;
    bool closedWhileShown = true;
};

struct ConsentTest : ::testing::Test, ConsentPage {};

TEST_F(ConsentTest, AcceptStoresTheTemplatePositionsHidesThePageAndThenContinues) {
    ButtonAt("acceptButton").Click();
    EXPECT_TRUE(world.TakeClick());
    EXPECT_EQ(Pref(AdsManager::IsAdmobNpaKey), "0");  // personalised AdMob ads
    EXPECT_EQ(Pref(AdsManager::IsUnityAdsConsentKey), "false");
    EXPECT_FALSE(world.ads->NeedShowConsent());
    EXPECT_TRUE(world.StackNames().empty());
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(closedWhileShown);
}

// A change stores its preference at once, so a run that ends before accept keeps it; the page
// comes back at the next start until both are stored.
TEST(ConsentChangesTest, EachToggleChangeIsStoredAtOnce) {
    struct Row {
        const char* name;
        bool changeAdmob;
        bool changeUnity;
        bool stillNeeded;
    };
    const Row rows[] = {{"only AdMob", true, false, true},
                        {"only Unity Ads", false, true, true},
                        {"both", true, true, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ConsentPage page;
        if (row.changeAdmob)
            page.ToggleAt("settingsSubPage/admobToggle").SetIsOn(false);
        if (row.changeUnity)
            page.ToggleAt("settingsSubPage/unityAdsToggle").SetIsOn(true);
        EXPECT_EQ(page.world.ads->NeedShowConsent(), row.stillNeeded);
        EXPECT_EQ(page.Pref(AdsManager::IsAdmobNpaKey), row.changeAdmob ? "1" : "(none)");
        EXPECT_EQ(page.Pref(AdsManager::IsUnityAdsConsentKey), row.changeUnity ? "true" : "(none)");
        EXPECT_EQ(page.closes, 0);
    }
}

// The main button says what it does: over the toggles it saves them, at a first start too.
TEST_F(ConsentTest, TheSettingsButtonSwitchesBetweenTheSubPagesAndTheMainButtonsLabel) {
    EXPECT_EQ(SubPages(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(AcceptLabel(), "consent_accept");
    ButtonAt("settingsButton").Click();
    EXPECT_TRUE(world.TakeClick());
    EXPECT_EQ(SubPages(), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(AcceptLabel(), "consent_save");
    ButtonAt("settingsButton").Click();
    EXPECT_EQ(SubPages(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(AcceptLabel(), "consent_accept");
}

// The privacy page's ad choices button opens the consent page again: on its settings sub-page,
// with the stored choices on the toggles (not the template's), and saving there stores both and
// sends them to both networks, then goes back to the privacy page. The same holds for a page
// built at this opening (a later start) and for the page the first start used in this run.
TEST(ConsentReopenedTest, AdChoicesShowTheStoredChoicesAndSavingStoresAndAppliesThem) {
    struct Row {
        const char* name;
        bool firstStartInThisRun;
    };
    for (const Row row : {Row{"a later start", false}, Row{"after the first start", true}}) {
        SCOPED_TRACE(row.name);
        PageWorldOptions options;
        if (!row.firstStartInThisRun)
            options.stored = {{AdsManager::IsAdmobNpaKey, "1"},
                              {AdsManager::IsUnityAdsConsentKey, "true"}};
        PageWorld world(std::move(options));
        AddAppPages(world);  // the template authors AdMob on, Unity Ads off
        world.Frames(1);
        if (row.firstStartInThisRun) {
            world.nav->ShowConsentPage({});
            world.Frames(1);
            engine::SceneObject& page = *world.nav->OpenedPage(PageType::Consent);
            page.Find("settingsSubPage/admobToggle")
                ->GetComponent<engine::Toggle>()
                ->SetIsOn(false);
            page.Find("settingsSubPage/unityAdsToggle")
                ->GetComponent<engine::Toggle>()
                ->SetIsOn(true);
            world.PageButton(PageType::Consent, "acceptButton")->Click();
        }
        ASSERT_EQ(world.preferences.GetString(AdsManager::IsAdmobNpaKey), "1");
        world.nav->ShowMainScreen();
        world.nav->ShowPolicyScreen();
        world.Frames(1);
        world.TakeClick();
        const std::size_t sentBefore = world.unity.metaDataSent.size();

        world.PageButton(PageType::Privacy, "adChoicesButton")->Click();
        EXPECT_TRUE(world.TakeClick());
        world.Frames(1);  // a page built now has its first frame
        EXPECT_EQ(world.StackNames(), (Names{"MainMenu", "Privacy", "Consent"}));
        EXPECT_EQ(world.ActiveNames(), Names{"Consent"});
        engine::SceneObject& page = *world.nav->OpenedPage(PageType::Consent);
        EXPECT_TRUE(page.Find("settingsSubPage")->ActiveSelf());
        EXPECT_TRUE(page.Find("settingsTextHeader")->ActiveSelf());
        EXPECT_FALSE(page.Find("mainSubPage")->ActiveSelf());
        EXPECT_EQ(page.Find("acceptButton/label")->GetComponent<engine::LocalizedText>()->key,
                  "consent_save");
        auto& admob = *page.Find("settingsSubPage/admobToggle")->GetComponent<engine::Toggle>();
        auto& unity = *page.Find("settingsSubPage/unityAdsToggle")->GetComponent<engine::Toggle>();
        EXPECT_FALSE(admob.IsOn());
        EXPECT_TRUE(unity.IsOn());
        // Showing the stored choices stored and sent nothing.
        EXPECT_EQ(world.unity.metaDataSent.size(), sentBefore);

        admob.SetIsOn(true);
        unity.SetIsOn(false);
        world.PageButton(PageType::Consent, "acceptButton")->Click();
        EXPECT_TRUE(world.TakeClick());
        EXPECT_EQ(world.preferences.GetString(AdsManager::IsAdmobNpaKey), "0");
        EXPECT_EQ(world.preferences.GetString(AdsManager::IsUnityAdsConsentKey), "false");
        EXPECT_TRUE(world.ads->IsPersonalizeAdmobAds());
        EXPECT_FALSE(world.ads->IsPersonalizeUnityAds());
        ASSERT_FALSE(world.unity.metaDataSent.empty());
        EXPECT_EQ(world.unity.metaDataSent.back().Category(), "privacy");
        EXPECT_EQ(world.unity.metaDataSent.back().Values().at("consent"), "false");
        EXPECT_EQ(world.StackNames(), (Names{"MainMenu", "Privacy"}));
        EXPECT_EQ(world.ActiveNames(), Names{"Privacy"});
    }
}

// Opened again later, the back key leaves the page for the one that opened it; at a first start
// it keeps the press, so that start-up cannot skip the question.
TEST(ConsentReopenedTest, TheBackKeyGoesBackOnlyWhenTheChoicesAreChangedLater) {
    PageWorld world({.stored = ConsentGiven()});
    AddAppPages(world);
    world.Frames(1);
    world.nav->ShowMainScreen();
    world.nav->ShowPolicyScreen();
    world.PageButton(PageType::Privacy, "adChoicesButton")->Click();
    world.Frames(1);
    EXPECT_TRUE(world.backKeys.Route());
    EXPECT_EQ(world.StackNames(), (Names{"MainMenu", "Privacy"}));
    EXPECT_EQ(world.ActiveNames(), Names{"Privacy"});

    world.nav->ShowConsentPage({});
    world.Frames(1);
    EXPECT_TRUE(world.backKeys.Route());
    EXPECT_EQ(world.StackNames(), (Names{"MainMenu", "Privacy", "Consent"}));
    // A first start shows the consent text with its Accept.
    engine::SceneObject& page = *world.nav->OpenedPage(PageType::Consent);
    EXPECT_TRUE(page.Find("mainSubPage")->ActiveSelf());
}

TEST_F(ConsentTest, ThePolicyButtonsOpenTheNetworksPrivacyPages) {
    // One at a time: two recording programs started together may append in either order.
    ButtonAt("settingsSubPage/admobPolicyButton").Click();
    ASSERT_TRUE(world.browser.Launcher().WaitUntilIdle(std::chrono::seconds(10)));
    ButtonAt("settingsSubPage/unityPolicyButton").Click();
    ASSERT_TRUE(world.browser.Launcher().WaitUntilIdle(std::chrono::seconds(10)));
    EXPECT_EQ(engine::test::ReadFile(world.browserRecord),
              std::string("argc=1\n[") + ConsentScreenController::kAdmobPolicyUrl + "]\n" +
                  "argc=1\n[" + ConsentScreenController::kUnityPolicyUrl + "]\n");
}

TEST_F(ConsentTest, HideAndShowLeaveOneListenerOnEachWidget) {
    for (int i = 0; i < 3; ++i) {
        world.nav->HideConsentPage();
        world.nav->ShowConsentPage({});
    }
    for (const char* path : {"settingsButton", "acceptButton", "settingsSubPage/admobPolicyButton",
                             "settingsSubPage/unityPolicyButton"}) {
        EXPECT_EQ(ButtonAt(path).onClick.RuntimeCount(), 1u) << path;
    }
    for (const char* path : {"settingsSubPage/admobToggle", "settingsSubPage/unityAdsToggle"})
        EXPECT_EQ(ToggleAt(path).onValueChanged.RuntimeCount(), 1u) << path;
    // The last request had no "onClose": accept runs nothing.
    ButtonAt("acceptButton").Click();
    EXPECT_EQ(closes, 0);
}

}  // namespace
}  // namespace pages_testing
