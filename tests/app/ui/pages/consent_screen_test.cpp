#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/ui/pages/consent/consent_screen_controller.h"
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

TEST_F(ConsentTest, TheSettingsButtonSwitchesBetweenTheSubPages) {
    EXPECT_EQ(SubPages(), (std::vector<bool>{false, true, false}));
    ButtonAt("settingsButton").Click();
    EXPECT_TRUE(world.TakeClick());
    EXPECT_EQ(SubPages(), (std::vector<bool>{true, false, true}));
    ButtonAt("settingsButton").Click();
    EXPECT_EQ(SubPages(), (std::vector<bool>{false, true, false}));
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
