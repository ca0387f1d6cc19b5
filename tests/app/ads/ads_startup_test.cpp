/*
 * Checks the ad manager from scene load to the end of AdMob's initialisation, and how stored
 * consent choices reach both networks. Most tests build an AdsHarness, run the first frame with
 * Start, complete AdMob with InitAdmob and read back what the fakes recorded. Earlier choices go
 * in through the harness constructor, because the manager is built there and must find them in the
 * store. The last tests cover loads that have to fail, where the error text must tell the reader
 * which file, key or binding to mend.
 */
#include <gtest/gtest.h>

#include "tests/app/ads/ads_harness.h"

namespace ads_testing {
namespace {

// Null marks a row whose key is missing from the store, as opposed to a key stored with some text.
const char* const kAbsent = nullptr;

std::map<std::string, std::string> Stored(const char* key, const char* value) {
    // This compares pointers, not text, and must come first: building a std::string from null is
    // undefined.
    if (value == kAbsent)
        return {};
    return {{key, value}};
}

// Only the stored text "0" gives "npa" = "0". Each other row, such as "false" or a missing key,
// falls back to "1".
TEST(AdsStartupTest, StoredAdmobChoiceGivesTheNpaExtraOfEveryRequest) {
    struct Row {
        const char* stored;
        const char* npa;
    };
    const Row rows[] = {{"0", "0"},     {"1", "1"},    {"", "1"},
                        {"false", "1"}, {"True", "1"}, {kAbsent, "1"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.stored ? row.stored : "(absent)");
        AdsHarness h(DefaultAdsFields(), Stored(AdsManager::IsAdmobNpaKey, row.stored));
        h.Start();
        // The banner is asked for before AdMob is initialised, and by the end of InitAdmob exactly
        // one must exist.
        h.ads->ShowBannerAd();
        h.InitAdmob();
        ASSERT_EQ(h.admob.banners.size(), 1u);
        EXPECT_EQ(h.LastNpa(h.admob.banners[0]->loads), row.npa);
        ASSERT_EQ(h.admob.interstitials.All().size(), 1u);
        // A size of one shows that "npa" is the only extra on the request.
        EXPECT_EQ(h.admob.interstitials.All()[0].request.Extras().size(), 1u);
        EXPECT_EQ(h.admob.interstitials.All()[0].request.Extra("npa"), row.npa);
        ASSERT_EQ(h.admob.rewardeds.All().size(), 1u);
        EXPECT_EQ(h.admob.rewardeds.All()[0].request.Extra("npa"), row.npa);
        // The app-open request carries no extras at all.
        ASSERT_EQ(h.admob.appOpens.All().size(), 1u);
        EXPECT_TRUE(h.admob.appOpens.All()[0].request.Extras().empty());
    }
}

// The match is exact and case-sensitive: "true" is sent as "true", while "True", "1" and a missing
// key are all sent as "false".
TEST(AdsStartupTest, StoredUnityConsentIsSentAsGdprThenPrivacyOnTheFirstFrame) {
    struct Row {
        const char* stored;
        const char* sent;
    };
    const Row rows[] = {{"true", "true"},  {"false", "false"}, {"", "false"},
                        {"True", "false"}, {"1", "false"},     {kAbsent, "false"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.stored ? row.stored : "(absent)");
        AdsHarness h(DefaultAdsFields(), Stored(AdsManager::IsUnityAdsConsentKey, row.stored));
        // The harness has built the scene but run no frame yet, so loading alone must send
        // nothing.
        EXPECT_TRUE(h.unity.metaDataSent.empty());
        h.Start();
        ASSERT_EQ(h.unity.metaDataSent.size(), 2u);
        EXPECT_EQ(h.unity.metaDataSent[0].Category(), "gdpr");
        EXPECT_EQ(h.unity.metaDataSent[1].Category(), "privacy");
        for (const auto& entry : h.unity.metaDataSent) {
            // Comparing the whole map also proves that no value besides "consent" is sent.
            EXPECT_EQ(entry.Values(), (std::map<std::string, std::string>{{"consent", row.sent}}));
        }
    }
}

TEST(AdsStartupTest, FirstFrameStartsUnityAdsAndAdmobOnceAndCompletionRunsPosted) {
    AdsHarness h;
    EXPECT_EQ(h.unity.initializeCalls, 0);
    h.Start();
    EXPECT_EQ(h.unity.initializeCalls, 1);
    EXPECT_EQ(h.unity.gameId, "1234567");
    EXPECT_FALSE(h.unity.testMode);
    EXPECT_EQ(h.admob.initializeCalls, 1);
    // Further frames must not start AdMob a second time.
    h.Frames(3);
    EXPECT_EQ(h.admob.initializeCalls, 1);

    h.admob.CompleteInitialization();
    // Nothing runs inside the completion: it is posted.
    EXPECT_FALSE(h.ads->IsAdmobReady());
    EXPECT_EQ(h.admob.rewardeds.All().size(), 0u);
    // One frame runs the posted completion, which asks for the rewarded ad; the interstitial load
    // is posted from there and needs the next frame. This is why InitAdmob runs two.
    h.Frames(1);
    EXPECT_TRUE(h.ads->IsAdmobReady());
    EXPECT_NE(h.ads->AppOpen(), nullptr);
    EXPECT_EQ(h.admob.rewardeds.All().size(), 1u);
    EXPECT_EQ(h.admob.rewardeds.All()[0].adUnitId, "rewarded-unit");
    EXPECT_EQ(h.admob.interstitials.All().size(), 0u);  // posted once more
    h.Frames(1);
    ASSERT_EQ(h.admob.interstitials.All().size(), 1u);
    EXPECT_EQ(h.admob.interstitials.All()[0].adUnitId, "interstitial-unit");
    EXPECT_EQ(h.admob.appOpens.All()[0].adUnitId, "appopen-unit");
}

TEST(AdsStartupTest, WithoutAnAppOpenIdThereIsNoAppOpenAd) {
    auto fields = DefaultAdsFields();
    fields["admobAppKeys"] = "admob_keys_no_appopen.json";
    AdsHarness h(fields);
    int raised = 0;
    // Added before the first frame, so that a raise at any point of the start-up would be counted.
    h.ads->OnOpenAdLoadedOnStart().Add([&] { ++raised; });
    h.Start();
    h.InitAdmob();
    EXPECT_EQ(h.ads->AppOpen(), nullptr);
    EXPECT_TRUE(h.admob.appOpens.All().empty());
    h.ads->ShowAppOpenAd();  // nothing to show, nothing logged
    EXPECT_FALSE(h.logs.Contains("App open ad is not ready yet."));
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(h.ads->IsAdmobReady());
}

// What counts is whether each key is present, not what it holds: "garbage" is as good as a real
// choice. No frame is run, so the answer must be right straight after the load.
TEST(AdsStartupTest, NeedShowConsentUntilBothKeysAreStoredWhateverTheirValues) {
    struct Row {
        std::map<std::string, std::string> stored;
        bool need;
    };
    const Row rows[] = {{{}, true},
                        {{{"IsAdmobNpa", "1"}}, true},
                        {{{"IsUnityAdsConsent", "true"}}, true},
                        {{{"IsAdmobNpa", "garbage"}, {"IsUnityAdsConsent", ""}}, false}};
    for (const Row& row : rows) {
        AdsHarness h(DefaultAdsFields(), row.stored);
        // The entry count labels a failure; the two rows with a single entry both print 1.
        EXPECT_EQ(h.ads->NeedShowConsent(), row.need) << row.stored.size();
    }
    // It asks the store on each call.
    AdsHarness h;
    EXPECT_TRUE(h.ads->NeedShowConsent());
    // Refusing is a choice too: each setter stores its own key even for false, so the answer turns
    // only after the second one.
    h.ads->SetIsPersonalizeAdmobAds(false);
    EXPECT_TRUE(h.ads->NeedShowConsent());
    h.ads->SetIsPersonalizeUnityAds(false);
    EXPECT_FALSE(h.ads->NeedShowConsent());
}

TEST(AdsStartupTest, ConsentChoicesAreFlushedAtOnceAndReachLaterRequestsAndUnityAds) {
    AdsHarness h;
    h.Start();
    h.InitAdmob();
    // Drops the two entries sent on the first frame, so that the count of 2 below belongs to the
    // new choice alone.
    h.unity.metaDataSent.clear();

    h.ads->SetIsPersonalizeAdmobAds(true);
    h.ads->SetIsPersonalizeUnityAds(true);
    // Written through to the file: a store opened afresh sees both.
    engine::PreferenceStore reread(h.folder.path / "preferences.json");
    // The AdMob flag is stored inverted: personalised true is written as "0" and false as "1". The
    // Unity Ads choice is written as it stands.
    EXPECT_EQ(reread.GetString("IsAdmobNpa"), "0");
    EXPECT_EQ(reread.GetString("IsUnityAdsConsent"), "true");
    ASSERT_EQ(h.unity.metaDataSent.size(), 2u);
    EXPECT_EQ(h.unity.metaDataSent[0].Category(), "gdpr");
    EXPECT_EQ(h.unity.metaDataSent[0].Values().at("consent"), "true");
    EXPECT_EQ(h.unity.metaDataSent[1].Category(), "privacy");
    EXPECT_EQ(h.unity.metaDataSent[1].Values().at("consent"), "true");

    // The interstitial asked for before the choice keeps "npa" = "1"; the next request has "0".
    EXPECT_EQ(h.admob.interstitials.All()[0].request.Extra("npa"), "1");
    h.ads->ShowBannerAd();
    h.Frames(1);
    EXPECT_EQ(h.LastNpa(h.admob.banners.back()->loads), "0");

    h.ads->SetIsPersonalizeAdmobAds(false);
    h.ads->SetIsPersonalizeUnityAds(false);
    // Another fresh store, so the check does not depend on the first one noticing later writes.
    engine::PreferenceStore again(h.folder.path / "preferences.json");
    EXPECT_EQ(again.GetString("IsAdmobNpa"), "1");
    EXPECT_EQ(again.GetString("IsUnityAdsConsent"), "false");
}

TEST(AdsStartupTest, SceneFieldsAndTheKeysAssetAreRead) {
    auto fields = DefaultAdsFields();
    fields["popupDelay"] = 2.5;
    AdsHarness h(fields);
    EXPECT_FLOAT_EQ(h.ads->PopupDelay(), 2.5f);
    EXPECT_FLOAT_EQ(h.ads->GetPopupDelay(), 2.5f);
    ASSERT_NE(h.ads->AdmobConfigModel(), nullptr);
    const auto& keys = *h.ads->AdmobConfigModel();
    EXPECT_EQ(keys.AppId(), "ca-app-pub-3940256099942544~3347511713");
    EXPECT_EQ(keys.BannerId(), "banner-unit");
    EXPECT_EQ(keys.NativeAdId(), "native-unit");
    EXPECT_EQ(keys.AppOpenAdId(), "appopen-unit");
    // No frame has run, so these are the values a manager has straight after the load.
    EXPECT_EQ(h.ads->CurrentBanner(), ShownBanner::None);
    EXPECT_FALSE(h.ads->IsAdmobReady());
}

TEST(AdsStartupTest, ABrokenKeysAssetFailsTheLoadNamingFileAndKey) {
    auto fields = DefaultAdsFields();
    fields["admobAppKeys"] = "admob_keys_bad.json";
    // The harness constructor instantiates the scene, so the error leaves from there and FAIL is
    // reached only if the load went through.
    try {
        AdsHarness h(fields);
        FAIL() << "loaded";
    } catch (const engine::LoadError& e) {
        EXPECT_NE(std::string(e.what()).find("admob_keys_bad.json"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("BannerId"), std::string::npos) << e.what();
    }
}

TEST(AdsStartupTest, AManagerWithoutItsServicesFailsTheLoadNamingTheFieldToBind) {
    AdsHarness h;
    // A second manager built without any binding.
    engine::DependencyContainer empty;
    // The harness's own manager already has its services; the swap affects only what is
    // instantiated from here on.
    h.scene.SetInjector(&empty);
    const std::size_t before = h.scene.Root().ChildCount();
    try {
        h.scene.Instantiate(
            *engine::SceneTemplate::FromJson(
                "bare.json",
                {{"name", "Bare"}, {"components", nlohmann::json::array({DefaultAdsFields()})}}),
            h.scene.Root());
        FAIL() << "loaded";
    } catch (const engine::LoadError& e) {
        const std::string text = e.what();
        EXPECT_NE(text.find("bare.json"), std::string::npos) << text;
        EXPECT_NE(text.find("AdsManager.appCore needs a AppCore"), std::string::npos) << text;
        EXPECT_NE(text.find("Bind<AppCore>()"), std::string::npos) << text;
    }
    // A failed load must leave no half-built node under the root.
    EXPECT_EQ(h.scene.Root().ChildCount(), before);
    // The first manager has not started yet, so these frames also check that it still can after
    // the failed load.
    h.Frames(2);
}

}  // namespace
}  // namespace ads_testing
