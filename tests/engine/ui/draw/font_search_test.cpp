// Fontconfig's search started ahead of the font library: the library made for that family takes
// it over, one for another family searches on its own. Also run under ThreadSanitizer.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/draw/font_library.h"

namespace engine {
namespace {

TEST(FontSearchTest, OnlyALibraryForTheFamilySearchedAheadTakesTheSearchOver) {
    FontLibrary::SearchAhead();
    FontLibrary::SearchAhead();  // one search is under way: nothing more starts
    FontLibrary first;
    ASSERT_TRUE(first.HasPrimary());
    const std::string regular = first.FaceFile(first.PrimaryFace(FontWeight::Regular));

    FontLibrary::SearchAhead("No Such Family");
    FontLibrary second;  // the default family, not the one searched ahead
    ASSERT_TRUE(second.HasPrimary());
    EXPECT_EQ(second.FaceFile(second.PrimaryFace(FontWeight::Regular)), regular);
    FontLibrary third("No Such Family");  // fontconfig's nearest match, found ahead
    EXPECT_TRUE(third.HasPrimary());
}

}  // namespace
}  // namespace engine
