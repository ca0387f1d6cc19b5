#include <gtest/gtest.h>

#include <string>

#include "engine/i18n/localization_service.h"
#include "engine/i18n/string_table.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/widgets/ui_fixture.h"

namespace engine {
namespace {

using test::Node;

LocalizationService TwoLanguages() {
    StringTableLoad load = ParseStringTable("Translations",
                                            "key,en,de\n"
                                            "ok,OK,Gut\n"
                                            "only_en,Only English,\n",
                                            "test.csv");
    return LocalizationService(std::move(*load.table), "en");
}

// Labels named after their keys; "hidden" starts inactive.
struct LocalizedTextTest : test::UiFixture {
    LocalizationService localization = TwoLanguages();

    void Build() {
        container.Bind<LocalizationService>(&localization);
        auto label = [](const std::string& name, const std::string& key, bool active = true) {
            nlohmann::json node = Node(name, test::Stretch(),
                                       {{{"type", "Text"}, {"text", "authored"}},
                                        {{"type", "LocalizedText"}, {"key", key}}});
            node["active"] = active;
            return node;
        };
        Make(Node("page", test::Stretch(), {},
                  {label("ok", "ok"), label("only_en", "only_en"), label("unknown", "nope"),
                   label("hidden", "ok", false), label("unbound", "")}));
    }
    std::string Shown(const std::string& name) {
        return Find("page/" + name).GetComponent<Text>()->GetText();
    }
};

TEST_F(LocalizedTextTest, LabelsShowTheSelectedLanguageWithItsFallbacks) {
    Build();
    EXPECT_EQ(Shown("ok"), "OK");
    EXPECT_EQ(Shown("only_en"), "Only English");
    EXPECT_EQ(Shown("unknown"), "[missing: nope]");
    // A part's label without a key waits for the code that binds the part to set one.
    EXPECT_EQ(Shown("unbound"), "authored");
    // An inactive label keeps its authored text until it is shown.
    EXPECT_EQ(Shown("hidden"), "authored");
}

// The stored language is restored on the first frame, after the start scene's labels were filled:
// they follow on the next frame, and a page shown later fills in the new language at once.
TEST_F(LocalizedTextTest, LabelsFollowAChangeOfLanguage) {
    Build();
    Frames();
    localization.SetSelectedLocale(localization.FindLocale("de"));
    Frames();
    EXPECT_EQ(Shown("ok"), "Gut");
    EXPECT_EQ(Shown("only_en"), "Only English");
    Find("page/hidden").SetActive(true);
    EXPECT_EQ(Shown("hidden"), "Gut");
}

}  // namespace
}  // namespace engine
