/*
 * Checks that tapping a link inside a text opens it in the browser only when it is an absolute web
 * address. The fixture lays out a label with three links, works out screen points from the
 * measured text and sends taps through the UI's input. The browser opener starts a small program
 * that writes its arguments to a file, so a test taps, waits for the launcher and then reads the
 * file.
 */
#include <chrono>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/ui/utils/link_in_text.h"
#include "app/ui/utils/utils_components.h"
#include "engine/log/log.h"
#include "engine/os/browser_opener.h"
#include "engine/ui/draw/font_library.h"
#include "engine/ui/text.h"
#include "tests/engine/os/test_folder.h"
#include "tests/engine/ui/widgets/ui_fixture.h"

namespace {

using namespace std::chrono_literals;
using engine::Point;
using engine::test::At;
using engine::test::Node;

// A label with a web link, a link to a local file and a relative one, tapped through the UI's
// input; the browser is a program that records what it is given.
class LinkInTextTest : public engine::test::UiFixture {
  protected:
    // The font library and browser opener are bound before the page is made, so that its
    // components can be given them. Links are numbered in text order: 0 is the web address, 1 the
    // local file, 2 the relative one.
    void SetUp() override {
        engine::log::SetConsoleEnabled(false);
        container.Bind<engine::FontLibrary>(&fonts);
        container.Bind<engine::BrowserOpener>(&browser);
        RegisterUiUtilsComponents(registry);
        Make(Node("page", engine::test::Stretch(), nlohmann::json::array(),
                  {Node("policyText", At(20, 50, 500, 300),
                        {{{"type", "Text"},
                          {"text",
                           "Read the <link=\"https://example.org/privacy\">privacy policy</link>"
                           " and\n<link=\"file:///etc/passwd\">the local copy</link>\n"
                           "<link=\"privacy.html\">a page nearby</link>"},
                          {"fontSize", 24}},
                         {{"type", "LinkInText"}}})}));
        text = Find("page/policyText").GetComponent<engine::Text>();
        Frames();
    }

    // The centre of the first piece of line that belongs to link `index`.
    Point LinkPoint(int index) {
        // Runs are placed relative to their line and lines relative to the text's corner. With a
        // corner at (20, 50), a line at (0, 0) of height 30 and a run at 60 of width 100, the
        // point is (20 + 0 + 60 + 50, 50 + 0 + 15) = (130, 65).
        const engine::TextLayout* layout = text->Layout();
        const engine::Vec2 origin = text->Object().Rect().worldPosition;
        for (const engine::TextLine& line : layout->Lines()) {
            for (const engine::TextRun& run : line.runs) {
                if (run.link == index)
                    return Point{origin.x + line.x + run.x + run.width * 0.5f,
                                 origin.y + line.y + line.height * 0.5f};
            }
        }
        ADD_FAILURE() << "no run of link " << index;
        return {};
    }
    // The program runs on its own, so the file is read only after the launcher is idle. A missing
    // file means that nothing was launched, which gives an empty string.
    std::string Recorded() {
        EXPECT_TRUE(browser.Launcher().WaitUntilIdle(10s));
        return std::filesystem::exists(record) ? engine::test::ReadFile(record) : "";
    }

    engine::log::CapturingSink logs;
    // The order matters: the record path is built from the folder, and the browser's program from
    // both.
    engine::test::TestFolder folder;
    std::filesystem::path record = folder.Path() / "record.txt";
    engine::BrowserOpener browser{
        engine::test::WriteRecordingProgram(folder.Path() / "browser.sh", record).string()};
    engine::FontLibrary fonts;
    engine::Text* text = nullptr;
};

TEST_F(LinkInTextTest, ATapOnAWebLinkOpensItAndATapBesideItOpensNothing) {
    // The tap points come from measured text, which needs a font.
    if (!fonts.HasPrimary())
        GTEST_SKIP() << "no system font";
    const Point onLink = LinkPoint(0);
    const engine::Vec2 origin = text->Object().Rect().worldPosition;
    // Same height as the link, so only the horizontal position decides that this tap misses.
    Tap(Point{origin.x + 5, onLink.y});  // "Read"
    EXPECT_EQ(Recorded(), "");
    Tap(onLink);
    EXPECT_EQ(Recorded(), "argc=1\n[https://example.org/privacy]\n");
}

TEST_F(LinkInTextTest, ALinkThatIsNotAnAbsoluteWebAddressIsLoggedAndIgnored) {
    if (!fonts.HasPrimary())
        GTEST_SKIP() << "no system font";
    Tap(LinkPoint(1));
    Tap(LinkPoint(2));
    EXPECT_EQ(Recorded(), "");
    EXPECT_TRUE(logs.Has(engine::log::Level::Warning,
                         "LinkInText: ignored the link \"file:///etc/passwd\": only absolute http "
                         "and https addresses are opened"));
    EXPECT_TRUE(logs.Contains("LinkInText: ignored the link \"privacy.html\""));
}

}  // namespace
