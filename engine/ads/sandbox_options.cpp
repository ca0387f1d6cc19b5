/*
 * Translates between ad profiles and their option names by scanning one small table in both
 * directions, so a new profile needs a single new row.
 */
#include "engine/ads/sandbox_options.h"

namespace engine {

namespace {
struct ProfileName {
    AdsProfile profile;
    std::string_view name;
};
constexpr ProfileName kProfiles[] = {{AdsProfile::Fill, "fill"},
                                     {AdsProfile::NoFill, "nofill"},
                                     {AdsProfile::AdmobFail, "admob-fail"},
                                     {AdsProfile::RewardedShowFail, "rewarded-show-fail"},
                                     {AdsProfile::Slow, "slow"}};
}  // namespace

std::optional<AdsProfile> TryParseAdsProfile(std::string_view name) {
    for (const auto& p : kProfiles) {
        if (p.name == name)
            return p.profile;
    }
    return std::nullopt;
}

std::string_view AdsProfileName(AdsProfile profile) {
    for (const auto& p : kProfiles) {
        if (p.profile == profile)
            return p.name;
    }
    // Reached only by an enum value that has no row in the table; it reads as the default profile.
    return "fill";
}

}  // namespace engine
