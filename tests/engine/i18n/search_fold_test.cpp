#include "engine/i18n/search_fold.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// What a person types against what a title says, in the app's languages.
TEST(SearchFoldTest, QueriesMatchWhateverTheCaseAndTheAccents) {
    struct Case {
        std::string text;
        std::string query;
        bool matches;
    };
    const std::vector<Case> cases{
        {"Pingüino", "PINGUINO", true},
        {"pingüino", "Pingüino", true},
        {"РУБИН", "рубин", true},
        {"Ёлка", "елка", true},                            // Russian ё written without its dots
        {"Straße der Drachen", "STRASSE", true},           // German ß is ss
        {"İstanbul Haritası", "istanbul haritasi", true},  // Turkish İ and dotless ı
        {"ISPARTA", "ısparta", true},
        {"أَلْيَاقُوت", "الياقوت", true},         // Arabic: vowel signs and hamza seat ignored
        {"الـيـاقـوت", "الياقوت", true},      // and the stretching mark
        {"Café  Crème", "cafe creme", true},  // runs of spaces are one space
        {"ｒｕｂｙ tools", "ruby", true},     // full-width letters
        {"Ruby Tools", "  ruby   tools ", true},
        {"Ruby Tools", "rubies", false},
        {"Pingüino", "pinguinos", false},
        {"рубин", "рубль", false},
        {"Anything", "", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MatchesSearch(FoldForSearch(c.text), FoldForSearch(c.query)), c.matches)
            << "\"" << c.text << "\" / \"" << c.query << "\": \"" << FoldForSearch(c.text)
            << "\" / \"" << FoldForSearch(c.query) << "\"";
    }
}

// Damaged UTF-8 (a cut-off multi-byte letter) still folds its ASCII letters instead of failing.
TEST(SearchFoldTest, MalformedTextStillMatchesItsAsciiLetters) {
    const std::string damaged = std::string("Ruby \xC3") + " Tools";
    EXPECT_TRUE(MatchesSearch(FoldForSearch(damaged), FoldForSearch("RUBY")));
    EXPECT_TRUE(MatchesSearch(FoldForSearch(damaged), FoldForSearch("tools")));
}

}  // namespace
}  // namespace engine
