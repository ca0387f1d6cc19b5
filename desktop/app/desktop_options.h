// The desktop program's command line: the options it takes and their parsing with CLI11. Plain
// data; any thread.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/canvas_scaler.h"
#include "engine/ui/draw/geometry.h"

namespace desktop {

// How the program shows the app: in a window, or without any display.
enum class DisplayMode { Window, Headless };

// The sandbox ad networks' behaviour profiles that --ads accepts.
inline constexpr std::array<std::string_view, 5> kAdsProfiles = {"fill", "nofill", "admob-fail",
                                                                 "rewarded-show-fail", "slow"};

// The sandbox review service's settings that --review accepts: a device with the store, or one
// without it (each request then ends with "store not present").
inline constexpr std::array<std::string_view, 2> kReviewModes = {"store", "store-missing"};

struct DesktopOptions {
    DisplayMode display = DisplayMode::Window;
    // Folders; empty means the default (see engine::ResolveAppPaths and PluginMinecraftSettings).
    std::filesystem::path dataDir;
    std::filesystem::path assetsDir;
    std::filesystem::path downloadsDir;
    std::filesystem::path gameDir;
    // Programs that get a file or a web address as their one argument; empty: the defaults.
    std::string openWith;
    std::string browser;
    // One of kAdsProfiles; handed to the ad networks.
    std::string adsProfile = "fill";
    // One of kReviewModes; handed to the sandbox review service.
    std::string review = "store";
    std::filesystem::path script;      // empty: no script
    std::filesystem::path screenshot;  // empty: none
    // Set: check the assets instead of running; an empty path means the assets folder.
    std::optional<std::filesystem::path> checkAssets;
    // The emulated notch and gesture bar, in reference units.
    engine::Insets safeArea;
    // The window's size in window units; set by --size, which also keeps a phone-sized display
    // from getting a full-screen window. Headless, the screen's shape: the frame is 540 units
    // wide and as tall as the shape makes it.
    engine::PixelSize windowSize{405, 900};
    bool windowSizeGiven = false;
    // The text size, as a phone's font scale setting gives it (--font-scale).
    float fontScale = 1.0f;
    // The byte budget of the decoded large pictures (screenshots, cards), in MiB.
    int pictureBudgetMib = 48;

    bool Headless() const { return display == DisplayMode::Headless; }
};

// The outcome of parsing: either options to run with, or an exit code with text to print (the
// help or the version, to standard output, with code 0; a usage error, to standard error, with code
// 2).
struct CommandLine {
    std::optional<DesktopOptions> options;
    int exitCode = 0;
    std::string output;
};

// The program's release, "X.Y.Z" (the project's version in CMake).
std::string_view ProgramVersion();

// --help and --version end the run with code 0 and their text ("modshelf X.Y.Z" for the
// version, which help2man reads too).
CommandLine ParseCommandLine(int argc, const char* const* argv);

// "TOP,BOTTOM" or "LEFT,TOP,RIGHT,BOTTOM": non-negative reference units that leave some of the
// default reference area (540 x 1200) between opposite insets. Empty when the text is not of that
// form.
std::optional<engine::Insets> ParseSafeArea(std::string_view text);
// A font scale from 0.85 to 2.0, the range phones offer. Empty for anything else.
std::optional<float> ParseFontScale(std::string_view text);
// "WxH" with both sides from 100 to 10000 window units.
std::optional<engine::PixelSize> ParseWindowSize(std::string_view text);

}  // namespace desktop
