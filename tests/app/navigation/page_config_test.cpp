/*
 * Pins down how a page request keeps its data and callbacks, how the builder assembles one, and
 * how page types turn into names and back. Values go in through the request or its builder and
 * come out through readers that throw or through Try forms that give an empty result instead.
 * Requests need no scene here; a capturing log sink is put up where warnings, or their absence,
 * matter.
 */
#include <any>
#include <string>

#include <gtest/gtest.h>

#include "app/navigation/page_config.h"
#include "app/navigation/page_config_builder.h"
#include "app/navigation/page_type.h"
#include "engine/log/log.h"

namespace {

using engine::log::Level;

TEST(PageConfigTest, ARepeatedKeyKeepsTheSecondValueAndWarnsOnceEvenWhenEqual) {
    struct Case {
        const char* what;
        std::any first;
        std::any second;
    };
    // The second value is 2 in all the rows, so the same read below fits them; the last row also
    // changes the stored type from text to integer.
    const std::vector<Case> cases{
        {"different values", std::int32_t{1}, std::int32_t{2}},
        {"equal values", std::int32_t{2}, std::int32_t{2}},
        {"another type", std::string("one"), std::int32_t{2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::log::CapturingSink sink;
        PageConfig cfg(PageType::ModDescription);
        cfg.AddPageData("id", c.first);
        cfg.AddPageData("id", c.second);
        EXPECT_EQ(cfg.PageData().size(), 1u);
        EXPECT_EQ(cfg.ReadInt("id"), 2);
        // One line in total, and that line is the warning: the first add is silent and the second
        // logs nothing else.
        EXPECT_EQ(sink.Lines().size(), 1u);
        EXPECT_EQ(sink.Count(Level::Warning, "Key id already present in window data! Rewriting."),
                  1);
    }

    engine::log::CapturingSink sink;
    PageConfig cfg(PageType::WatchAds);
    // The callbacks leave different numbers here: 2 means the second was kept, 1 the first, and 0
    // that neither ran.
    int called = 0;
    cfg.AddWindowCallback("onOk", [&] { called = 1; });
    cfg.AddWindowCallback("onOk", [&] { called = 2; });
    ASSERT_EQ(cfg.CallbackData().size(), 1u);
    cfg.OptionalCallback("onOk")();
    EXPECT_EQ(called, 2);
    EXPECT_EQ(sink.Lines().size(), 1u);
    EXPECT_TRUE(
        sink.Has(Level::Warning, "Key onOk already present in window callbacks! Rewriting."));
}

TEST(PageConfigTest, DataAndCallbackKeysAreIndependentAndExact) {
    engine::log::CapturingSink sink;
    PageConfig cfg(PageType::Consent);
    cfg.AddPageData("onClose", 1);
    // Data and callbacks are kept apart, so reusing the key onClose is no repetition and must not
    // warn.
    cfg.AddWindowCallback("onClose", [] {});
    cfg.AddPageData("ID", 2);  // keys are case-sensitive
    cfg.AddPageData("id", 3);
    EXPECT_TRUE(sink.Lines().empty());
    EXPECT_EQ(cfg.PageData().size(), 3u);
    EXPECT_EQ(cfg.CallbackData().size(), 1u);
    EXPECT_EQ(cfg.ReadInt("id"), 3);
    EXPECT_EQ(cfg.PageType(), PageType::Consent);
}

TEST(PageConfigTest, ValuesAreBoxedAsInt32OrString) {
    PageConfig cfg(PageType::Message);
    cfg.AddPageData("zero", 0);  // not a null pointer to a text
    cfg.AddPageData("literal", "file_saved");
    cfg.AddPageData("view", std::string_view("msg"));
    // A 64-bit argument is stored as a 32-bit integer, so it has to be read back as one.
    cfg.AddPageData("wide", std::int64_t{7});
    EXPECT_EQ(std::any_cast<std::int32_t>(cfg.PageData().at("zero")), 0);
    EXPECT_EQ(std::any_cast<std::string>(cfg.PageData().at("literal")), "file_saved");
    EXPECT_EQ(std::any_cast<std::string>(cfg.PageData().at("view")), "msg");
    EXPECT_EQ(std::any_cast<std::int32_t>(cfg.PageData().at("wide")), 7);

    EXPECT_EQ(cfg.ReadString("literal"), "file_saved");
    // The exception tells the two failures apart: out_of_range for an absent key, invalid_argument
    // for a value of another type.
    EXPECT_THROW(cfg.ReadInt("missing"), std::out_of_range);
    EXPECT_THROW(cfg.ReadInt("literal"), std::invalid_argument);
    EXPECT_THROW(cfg.ReadString("zero"), std::invalid_argument);
    EXPECT_EQ(cfg.TryReadInt("literal"), std::nullopt);
    EXPECT_EQ(cfg.TryReadString("view"), "msg");
}

TEST(PageConfigTest, BuildHandsOutTheSameRequestWhichLaterCallsStillChange) {
    PageConfigBuilder builder(PageType::Install);
    auto first = builder.AddData("id", 5).Build();
    auto second = builder.Build();
    // This compares shared pointers, so it holds only if both calls return the same object, not an
    // equal copy.
    EXPECT_EQ(first, second);
    // The builder still holds the request it handed out, so first grows from one data key to two
    // and gains a callback.
    builder.AddData("extra", "x").AddCallback("onOk", [] {});
    EXPECT_EQ(first->PageData().size(), 2u);
    EXPECT_EQ(first->CallbackData().count("onOk"), 1u);
    EXPECT_EQ(first->PageType(), PageType::Install);
}

TEST(PageConfigTest, AnEmptyCallbackReadsAsAbsent) {
    PageConfig cfg = *PageConfigBuilder(PageType::WatchAds)
                          .AddCallback("onOk", {})
                          .AddCallback("onCancel", nullptr)
                          .Build();
    EXPECT_EQ(cfg.CallbackData().size(), 2u);    // the keys are present...
    EXPECT_FALSE(cfg.OptionalCallback("onOk"));  // ...but nothing is there to invoke
    EXPECT_FALSE(cfg.OptionalCallback("onCancel"));
    // A key that was not added reads the same as one with an empty callback, so callers need a
    // single check.
    EXPECT_FALSE(cfg.OptionalCallback("onClose"));
}

TEST(PageTypeTest, NamesRoundTripAndUnnamedValuesUseTheirNumber) {
    // The bound is the number of MainMenu, checked below; a type added after it needs a higher
    // bound to be covered.
    for (int t = 0; t <= 13; ++t) {
        auto type = static_cast<PageType>(t);
        EXPECT_EQ(TryParsePageType(PageTypeName(type)), type) << t;
    }
    EXPECT_EQ(PageTypeName(PageType::None), "None");
    EXPECT_EQ(PageTypeName(PageType::MainMenu), "MainMenu");
    EXPECT_EQ(static_cast<int>(PageType::MainMenu), 13);
    EXPECT_EQ(PageTypeName(static_cast<PageType>(-3)), "-3");
    // A number is accepted even when no type has it, which lets unnamed values survive the round
    // trip.
    EXPECT_EQ(TryParsePageType("-3"), static_cast<PageType>(-3));
    EXPECT_EQ(TryParsePageType("mainmenu"), std::nullopt);
    EXPECT_EQ(TryParsePageType(""), std::nullopt);
    // The whole text has to be a number; leading digits are not enough.
    EXPECT_EQ(TryParsePageType("13x"), std::nullopt);
}

}  // namespace
