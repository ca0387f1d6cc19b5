/*
 * Checks which addresses BrowserOpener accepts and what happens when it opens or refuses one. A
 * recording shell script takes the browser's place and writes its arguments to a file, so a test
 * reads that file to see what was handed over, or finds no file if nothing was started. The
 * launcher has to be idle before the file is looked at.
 */
#include "engine/os/browser_opener.h"

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "tests/engine/os/test_folder.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

constexpr auto kGuard = 10s;

TEST(BrowserOpener, AcceptsOnlyHttpAndHttpsAddressesWithAHost) {
    struct Case {
        std::string address;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"https://support.google.com/admob/answer/6128543?hl=en", true},
        {"http://example.org", true},
        {"HTTPS://Example.org/Privacy", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org/x", false},
        {"mailto:someone@example.org", false},
        {"https://", false},
        {"http:///etc/passwd", false},
        {"https:example.org", false},
        {" https://example.org", false},
        {"https://example.org/a b", false},
        {std::string("https://example.org/\n--new-window"), false},
        {"", false},
    };
    // The scheme is matched whatever its case, while a missing host, a missing \"//\", a space or
    // a line break is enough for a refusal.
    for (const Case& c : cases) {
        EXPECT_EQ(BrowserOpener::IsWebAddress(c.address), c.accepted) << c.address;
    }
}

class BrowserOpenerTest : public ::testing::Test {
  protected:
    // Has to stay the first member: the two paths below are built from it, and members are
    // initialised in the order of their declaration.
    test::TestFolder folder;
    std::filesystem::path record = folder.Path() / "record.txt";
    std::filesystem::path browser =
        test::WriteRecordingProgram(folder.Path() / "my browser" / "open.sh", record);
};

TEST_F(BrowserOpenerTest, HandsTheAddressToTheBrowserProgramAsOneArgument) {
    BrowserOpener opener(browser.string());
    // The characters &, $( ), ; and ' mean something to a shell, so an unchanged record shows that
    // none interpreted the address.
    const std::string address = "https://example.org/p?a=1&b=$(id);c='x'";
    opener.Open(address);
    ASSERT_TRUE(opener.Launcher().WaitUntilIdle(kGuard));
    EXPECT_EQ(test::ReadFile(record), "argc=1\n[" + address + "]\n");
}

TEST_F(BrowserOpenerTest, RefusesOtherSchemesWithAWarningAndStartsNothing) {
    log::CapturingSink sink;
    BrowserOpener opener(browser.string());
    opener.Open("file:///etc/passwd");
    opener.Open("javascript:alert(document.cookie)");
    opener.Open("javascript:x\n");
    // Waits although no program is expected, so that one started by mistake would have had time to
    // write the record.
    ASSERT_TRUE(opener.Launcher().WaitUntilIdle(kGuard));
    EXPECT_FALSE(std::filesystem::exists(record));
    EXPECT_TRUE(sink.Has(log::Level::Warning,
                         "BrowserOpener: refused to open \"file:///etc/passwd\": only http and "
                         "https addresses are opened"));
    EXPECT_TRUE(sink.Has(log::Level::Warning,
                         "BrowserOpener: refused to open \"javascript:alert(document.cookie)\": "
                         "only http and https addresses are opened"));
    // A control character is shown escaped, so it cannot forge a second log line.
    EXPECT_TRUE(sink.Contains("\"javascript:x\\x0a\""));
}

}  // namespace
}  // namespace engine
