/*
 * Turns the command line into either a filled DesktopOptions or an exit code with text for the
 * caller to print; nothing here prints or ends the process. ParseCommandLine binds CLI11 options
 * to variables, lets CLI11 parse into them, then converts and moves the values into the result.
 * The safe area, window size and font scale pass through their parser twice: first as a CLI11
 * check, where an empty result becomes a usage error, then again to get the value. That second
 * call is dereferenced untested because the same text has already passed.
 */
#include "desktop/app/desktop_options.h"

#include <CLI/CLI.hpp>

#include "engine/ui/draw/font_library.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <vector>

namespace desktop {

namespace {

// Takes the text only when the whole of it is one finite number. An empty string, " 80" and "+80"
// fail with an error code, "80px" leaves ptr short of the end, and "inf" and "nan", which
// from_chars does read, are stopped by isfinite.
std::optional<float> ParseNumber(std::string_view text) {
    // std::from_chars for floats is exact and locale-independent, unlike strtof.
    float value = 0.0f;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The parts are views into `text` and are valid only as long as its characters. Empty parts are
// kept, so "80," gives "80" and "", and an empty text gives one empty part; ParseNumber then
// rejects the empty ones.
std::vector<std::string_view> SplitOn(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (;;) {
        auto at = text.find(separator);
        // With no separator left, `at` is npos and substr takes the whole rest, so the last part
        // is stored before the loop returns.
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos)
            return parts;
        text.remove_prefix(at + 1);
    }
}

// Gives "fill|nofill|admob-fail|rewarded-show-fail|slow" for the --ads help, so a profile added to
// kAdsProfiles shows up there and in the accepted values together.
std::string JoinProfiles() {
    std::string all;
    for (auto p : kAdsProfiles)
        all += (all.empty() ? "" : "|") + std::string(p);
    return all;
}

}  // namespace

// Returns a view, so the macro has to expand to text that lives for the whole run, as a string
// literal does.
std::string_view ProgramVersion() {
    return MODSHELF_VERSION;
}

std::optional<engine::Insets> ParseSafeArea(std::string_view text) {
    auto parts = SplitOn(text, ',');
    if (parts.size() != 2 && parts.size() != 4)
        return std::nullopt;
    std::vector<float> values;
    for (auto part : parts) {
        auto v = ParseNumber(part);
        if (!v || *v < 0.0f)
            return std::nullopt;
        values.push_back(*v);
    }
    engine::Insets insets;
    // "80,40" sets top to 80 and bottom to 40 and leaves the sides at their defaults.
    if (values.size() == 2) {
        insets.top = values[0];
        insets.bottom = values[1];
    } else {
        // Positional, so it depends on Insets declaring left, top, right and bottom in that order.
        insets = {values[0], values[1], values[2], values[3]};
    }
    const engine::Size reference = engine::CanvasScaler::kDefaultReference;
    // Insets that meet leave no screen, hence >=: against a height of 1200, "600,600" is refused
    // and "600,599" passes.
    if (insets.left + insets.right >= reference.w || insets.top + insets.bottom >= reference.h)
        return std::nullopt;
    return insets;
}

// Both bounds are inclusive. They come from FontLibrary, while the --font-scale help and error
// texts spell out 0.85 and 2.0 and must be changed along with them.
std::optional<float> ParseFontScale(std::string_view text) {
    auto v = ParseNumber(text);
    if (!v || *v < engine::FontLibrary::kMinTextScale || *v > engine::FontLibrary::kMaxTextScale)
        return std::nullopt;
    return v;
}

std::optional<engine::PixelSize> ParseWindowSize(std::string_view text) {
    // Splits at the first x only; in "450x800x2" the second side is "800x2", which fails for its
    // trailing text.
    auto x = text.find_first_of("xX");
    if (x == std::string_view::npos)
        return std::nullopt;
    auto side = [](std::string_view s) -> std::optional<int> {
        int v = 0;
        auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        // A value too large for int sets ec, and a negative one parses but falls below 100.
        if (ec != std::errc() || ptr != s.data() + s.size() || v < 100 || v > 10000)
            return std::nullopt;
        return v;
    };
    auto w = side(text.substr(0, x));
    auto h = side(text.substr(x + 1));
    if (!w || !h)
        return std::nullopt;
    return engine::PixelSize{*w, *h};
}

CommandLine ParseCommandLine(int argc, const char* const* argv) {
    DesktopOptions options;
    CLI::App app{
        "modshelf: a catalog of Minecraft add-ons that installs the one you pick.\n"
        "Runs in a phone-shaped window, or headless; automation scripts drive it as a person "
        "would (see docs/automation.md).",
        "modshelf"};
    app.get_formatter()->column_width(34);
    app.set_version_flag("--version", "modshelf " + std::string(ProgramVersion()),
                         "Print the program's name and version, then exit");

    bool headless = false;
    // CLI11 keeps references to these strings and fills them during parse(), so they must outlive
    // it. Paths are taken as typed, with no check here that they exist.
    std::string dataDir, assetsDir, downloadsDir, gameDir, script, screenshot, checkDir;
    std::string safeArea, size, fontScale;
    app.add_flag("--headless", headless,
                 "Run without a display: virtual time, silent audio, frames drawn off screen "
                 "(540x1200, or the shape --size gives)");
    app.add_option("--data-dir", dataDir,
                   "App data folder (preferences, add-on copies); default "
                   "$XDG_DATA_HOME/modshelf or ~/.local/share/modshelf")
        ->type_name("DIR");
    app.add_option("--assets", assetsDir,
                   "Packaged assets folder; default: 'assets' beside the program, else "
                   "../share/modshelf from its folder (installed), else ./assets")
        ->type_name("DIR");
    app.add_option("--downloads", downloadsDir,
                   "Where manual installs save add-ons; default: the XDG Downloads folder")
        ->type_name("DIR");
    app.add_option("--game-dir", gameDir,
                   "The game's data folder; the game counts as installed when it exists")
        ->type_name("DIR");
    // Bound straight to a field of `options`, as are --browser, --ads, --review and
    // --picture-budget: when the option is absent, the default from DesktopOptions stays.
    app.add_option("--open-with", options.openWith,
                   "Program that gets an add-on file as its one argument (no shell); default: "
                   "the game launcher, else xdg-open")
        ->type_name("CMD");
    app.add_option("--browser", options.browser,
                   "Program that gets a web address as its one argument (no shell); default: "
                   "the desktop's browser")
        ->type_name("CMD");
    app.add_option("--ads", options.adsProfile,
                   "Sandbox ad networks' profile: " + JoinProfiles() + " (default fill)")
        ->check(CLI::IsMember(std::vector<std::string>(kAdsProfiles.begin(), kAdsProfiles.end())))
        ->type_name("PROFILE");
    app.add_option("--review", options.review,
                   "Sandbox review service: store (default; a rating sheet is shown) or "
                   "store-missing (requests end with the store-not-present code)")
        ->check(CLI::IsMember(std::vector<std::string>(kReviewModes.begin(), kReviewModes.end())))
        ->type_name("MODE");
    app.add_option("--script", script, "Automation script to run (see docs/automation.md)")
        ->type_name("FILE");
    app.add_option("--screenshot", screenshot,
                   "Save a PNG (540 wide, as tall as the screen's shape) once the main menu "
                   "shows, or after the script")
        ->type_name("FILE");
    // expected(0, 1) lets the option stand alone, without a DIR.
    auto* check = app.add_option("--check-assets", checkDir,
                                 "Load the scene and every pages/*.json of DIR (default: the "
                                 "assets folder) without running them; report each failure")
                      ->expected(0, 1)
                      ->type_name("[DIR]");
    app.add_option("--safe-area", safeArea,
                   "Emulate a notch: TOP,BOTTOM or LEFT,TOP,RIGHT,BOTTOM insets in reference "
                   "units (the screen is 540 units wide), e.g. 80,40")
        ->type_name("INSETS")
        ->check([](const std::string& v) {
            // For a CLI11 check an empty string means accepted; other text is the error message.
            return ParseSafeArea(v) ? std::string()
                                    : std::string(
                                          "expected TOP,BOTTOM or LEFT,TOP,RIGHT,BOTTOM: "
                                          "numbers >= 0 that leave part of the screen");
        });
    app.add_option("--size", size,
                   "Window size in window units; default 405x900, or full screen on a "
                   "phone-sized display. Headless: the screen's shape (450x800 gives a "
                   "540x960 screen)")
        ->type_name("WxH")
        ->check([](const std::string& v) {
            return ParseWindowSize(v) ? std::string()
                                      : std::string("expected WxH, each from 100 to 10000");
        });
    app.add_option("--font-scale", fontScale,
                   "Text size, as a phone's font scale setting: 0.85 to 2.0 (default 1); rows "
                   "and cards sized to their text grow with it")
        ->type_name("F")
        ->check([](const std::string& v) {
            return ParseFontScale(v) ? std::string()
                                     : std::string("expected a number from 0.85 to 2.0");
        });
    // The upper limit of 4096 MiB is 4294967296 bytes, so a byte count made from this int needs a
    // 64-bit type.
    app.add_option("--picture-budget", options.pictureBudgetMib,
                   "Memory for decoded screenshots and card pictures, in MiB (default 48); "
                   "the least recently used picture goes first")
        ->type_name("MIB")
        ->check(CLI::Range(1, 4096));

    CommandLine result;
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        result.exitCode = 0;
        result.output = app.help();
        return result;
    } catch (const CLI::CallForVersion& e) {
        result.exitCode = 0;
        result.output = std::string(e.what()) + "\n";
        return result;
    } catch (const CLI::ParseError& e) {
        std::ostringstream err;
        err << "modshelf: " << e.what() << "\nRun with --help for the options.\n";
        // The same value as kExitUsage in desktop_app.h, which is not included here; keep the two
        // equal.
        result.exitCode = 2;
        result.output = err.str();
        return result;
    }

    options.display = headless ? DisplayMode::Headless : DisplayMode::Window;
    options.dataDir = dataDir;
    options.assetsDir = assetsDir;
    options.downloadsDir = downloadsDir;
    options.gameDir = gameDir;
    options.script = script;
    options.screenshot = screenshot;
    // checkDir is empty both without the option and with a bare --check-assets; count() tells them
    // apart, and the bare form stores an empty path.
    if (check->count() > 0)
        options.checkAssets = std::filesystem::path(checkDir);
    if (!safeArea.empty())
        options.safeArea = *ParseSafeArea(safeArea);
    if (!fontScale.empty())
        options.fontScale = *ParseFontScale(fontScale);
    if (!size.empty()) {
        options.windowSize = *ParseWindowSize(size);
        // Lets later code tell an explicit "--size 405x900" from the equal default.
        options.windowSizeGiven = true;
    }
    // `app` still refers to fields of the moved-from `options`, so it must not parse again after
    // this.
    result.options = std::move(options);
    return result;
}

}  // namespace desktop
