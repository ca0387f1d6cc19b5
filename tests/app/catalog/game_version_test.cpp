#include "app/catalog/game_version.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The rule that says whether a mod works with the player's game, group by group.
TEST(GameVersionTest, AModWorksFromItsLowestVersionOn) {
    struct Case {
        const char* minimum;
        const char* player;
        VersionFit fit;
    };
    const std::vector<Case> cases{
        {"1.20.30", "1.20.30", VersionFit::Works},
        {"1.20.30", "1.21", VersionFit::Works},
        {"1.21", "1.21.0", VersionFit::Works},  // missing groups count as 0
        {"1.21.0", "1.21", VersionFit::Works},
        {"1.20.100", "1.20.99", VersionFit::NeedsNewer},  // numbers, not text
        {"1.20.9", "1.20.10", VersionFit::Works},
        {"1.21.20", "1.21", VersionFit::NeedsNewer},
        {"2", "1.99.99", VersionFit::NeedsNewer},
        {"1.21.20", "1.21.20.1", VersionFit::Works},
        {"", "1.21", VersionFit::Unknown},  // an older catalog without the field
        {"1.21", "", VersionFit::Unknown},  // the player's version is not known
        {"1.21.x", "1.21", VersionFit::Unknown},
        {"1..21", "1.21", VersionFit::Unknown},
        {"1.21.", "1.21", VersionFit::Unknown},
        {"1.2.3.4.5", "1.21", VersionFit::Unknown},
        {"1.21", "9999999999.0", VersionFit::Unknown},  // a group too long to be a number
    };
    for (const auto& c : cases)
        EXPECT_EQ(FitFor(c.minimum, c.player), c.fit) << c.minimum << " / " << c.player;
}

TEST(GameVersionTest, ShortVersionDropsTrailingZeroGroupsPastTheSecond) {
    EXPECT_EQ(ShortVersion("1.21.0"), "1.21");
    EXPECT_EQ(ShortVersion("1.21.0.0"), "1.21");
    EXPECT_EQ(ShortVersion("1.0"), "1.0");
    EXPECT_EQ(ShortVersion("1.21.20"), "1.21.20");
    EXPECT_EQ(ShortVersion("beta"), "beta");
}

}  // namespace
