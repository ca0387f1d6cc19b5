/*
 * Checks how ExternalFileOpener picks a program, hands it a file and reports the result. Scripts
 * written into a temporary folder act as the program: some record their arguments, others fail or
 * take their time. Open and OpenWatched return while the program may still be running, so the
 * tests wait for the launcher to be idle before they read the record, the log of exits or the
 * final outcome. A capturing log sink is created before the calls whose messages it has to catch.
 */
#include "engine/os/external_file_opener.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>

#include "engine/log/log.h"
#include "tests/engine/os/test_folder.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using test::ReadFile;
using test::WriteFile;

// Generous: a broken reaper fails the test instead of hanging it.
constexpr auto kGuard = 10s;

// No child of the test process is left unreaped.
bool NoZombies() {
    // With no children at all waitpid gives -1 and ECHILD. A child still running gives 0, and an
    // unreaped one gives its pid, so both count as a failure. That is why the check comes after
    // WaitUntilIdle. errno is read only once the call has returned -1.
    return waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD;
}

class ExternalFileOpenerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The folder has a space in it: the program setting is one path, not a command line.
        program = test::WriteRecordingProgram(folder.Path() / "my tools" / "record.sh", record);
        WriteFile(addon, "add-on bytes");
    }

    // Declared before record and addon, whose initialisers use its path. SetUp runs after all
    // members exist, so it can use every one of them.
    test::TestFolder folder;
    std::filesystem::path record = folder.Path() / "record.txt";
    std::filesystem::path program;
    // Spaces, a separator, a substitution, backquotes and quotes: a shell would split or run it.
    std::filesystem::path addon = folder.Path() / "a b;$(x) `y` 'q\".mcpack";
};

TEST_F(ExternalFileOpenerTest, HandsThePathToTheProgramAsOneUnchangedArgument) {
    log::CapturingSink sink;
    ExternalFileOpener opener(program.string(), "");
    EXPECT_TRUE(opener.Open(addon.string()));
    ASSERT_TRUE(opener.Launcher().WaitUntilIdle(kGuard));
    EXPECT_EQ(ReadFile(record), "argc=1\n[" + addon.string() + "]\n");
    EXPECT_TRUE(NoZombies());
    EXPECT_FALSE(sink.Contains("exited with status"));
}

TEST_F(ExternalFileOpenerTest, ChoosesTheSettingThenTheGameLauncherThenTheDesktopHandler) {
    const std::filesystem::path bin = folder.Path() / "bin";
    const std::filesystem::path launcher =
        test::WriteRecordingProgram(bin / ExternalFileOpener::kGameLauncher, record);
    // A folder that does not exist and an empty entry stand before bin, so the search has to get
    // past both to find the launcher.
    const std::string searchPath = (folder.Path() / "empty").string() + "::" + bin.string();

    // The launcher can be found on this search path too, so the result shows that the setting
    // wins.
    EXPECT_EQ(ExternalFileOpener(program.string(), searchPath).ResolveProgram(), program.string());
    EXPECT_EQ(ExternalFileOpener("", searchPath).ResolveProgram(), launcher.string());
    EXPECT_EQ(ExternalFileOpener("", (folder.Path() / "empty").string()).ResolveProgram(),
              "xdg-open");

    // A launcher file that may not be run is not taken for one.
    std::filesystem::permissions(launcher, std::filesystem::perms::owner_read);
    EXPECT_EQ(ExternalFileOpener("", searchPath).ResolveProgram(), "xdg-open");
    // Makes the launcher runnable again for the opener below, which has to find it and start it.
    std::filesystem::permissions(launcher, std::filesystem::perms::owner_all);

    ExternalFileOpener opener("", searchPath);
    opener.Open(addon.string());
    ASSERT_TRUE(opener.Launcher().WaitUntilIdle(kGuard));
    EXPECT_EQ(ReadFile(record), "argc=1\n[" + addon.string() + "]\n");
}

TEST_F(ExternalFileOpenerTest, LogsAMissingProgramOrFileAtErrorLevel) {
    log::CapturingSink sink;
    const std::string missing = (folder.Path() / "no such program").string();
    ExternalFileOpener opener(missing, "");
    EXPECT_FALSE(opener.Open(addon.string()));
    EXPECT_TRUE(
        sink.Has(log::Level::Error, "could not start " + missing + ": No such file or directory"));

    ExternalFileOpener recording(program.string(), "");
    EXPECT_FALSE(recording.Open((folder.Path() / "gone.mcpack").string()));
    EXPECT_TRUE(sink.Has(log::Level::Error, "ExternalFileOpener: no file to open at \"" +
                                                (folder.Path() / "gone.mcpack").string() + "\""));
    // The missing file is refused before the program starts. The wait gives a wrongly started
    // program time to leave a record that the next check would find.
    ASSERT_TRUE(recording.Launcher().WaitUntilIdle(kGuard));
    EXPECT_FALSE(std::filesystem::exists(record));
}

// A program that cannot run is refused before anything starts: no child, so no later exit
// status 127 (what a spawn under qemu-user would give) that looks like the program's own failure.
TEST_F(ExternalFileOpenerTest, RefusesAProgramThatCannotRunBeforeStartingAnything) {
    const std::filesystem::path notExecutable = folder.Path() / "plain.sh";
    WriteFile(notExecutable, "#!/bin/sh\nexit 0\n");
    // Readable and writable but not executable: the valid script text inside must not be enough to
    // get it started.
    std::filesystem::permissions(
        notExecutable, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    std::filesystem::create_directories(folder.Path() / "a folder");
    // The reasons match the system's error texts. A bare name is looked up on the path and fails
    // like a missing file. A folder normally has execute bits, which there mean permission to
    // enter it, so looking at those bits alone would let it through.
    const struct {
        std::string program;
        std::string why;
    } cases[] = {
        {(folder.Path() / "no such program").string(), "No such file or directory"},
        {(folder.Path() / "no such folder" / "open").string(), "No such file or directory"},
        {"modshelf-no-such-program-on-path", "No such file or directory"},
        {(folder.Path() / "a folder").string(), "Permission denied"},
        {notExecutable.string(), "Permission denied"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        // A new sink for each case, so a message from an earlier program cannot satisfy or spoil
        // the checks for this one.
        log::CapturingSink sink;
        ExternalFileOpener opener(c.program, "");
        EXPECT_FALSE(opener.Open(addon.string()));
        EXPECT_TRUE(sink.Has(log::Level::Error, "could not start " + c.program + ": " + c.why));
        ASSERT_TRUE(opener.Launcher().WaitUntilIdle(kGuard));
        EXPECT_FALSE(sink.Contains("exited with status"));
        EXPECT_FALSE(sink.Contains("ExternalFileOpener: opened"));
        EXPECT_TRUE(NoZombies());
    }
}

TEST_F(ExternalFileOpenerTest, ReportsAFailingProgramsExitStatus) {
    log::CapturingSink sink;
    const std::filesystem::path failing = folder.Path() / "fail.sh";
    WriteFile(failing, "#!/bin/sh\nexit 3\n");
    std::filesystem::permissions(failing, std::filesystem::perms::owner_all);
    ExternalFileOpener opener(failing.string(), "");
    // The outcome is shared with the launcher, which updates it when the program ends. Its state
    // is final only after the wait below.
    const auto outcome = opener.OpenWatched(addon.string());
    ASSERT_TRUE(outcome);
    ASSERT_TRUE(opener.Launcher().WaitUntilIdle(kGuard));
    EXPECT_EQ(outcome->state, ProcessOutcome::State::Failed);
    EXPECT_TRUE(sink.Has(log::Level::Warning, failing.string() + " exited with status 3"));
    EXPECT_TRUE(NoZombies());

    // A program that exits 0 took the file; one still running is neither yet.
    ExternalFileOpener recording(program.string(), "");
    const auto succeeded = recording.OpenWatched(addon.string());
    ASSERT_TRUE(succeeded);
    ASSERT_TRUE(recording.Launcher().WaitUntilIdle(kGuard));
    EXPECT_EQ(succeeded->state, ProcessOutcome::State::Succeeded);
    const std::filesystem::path slow = folder.Path() / "slow.sh";
    WriteFile(slow, "#!/bin/sh\nsleep 1\n");
    std::filesystem::permissions(slow, std::filesystem::perms::owner_all);
    ExternalFileOpener waiting(slow.string(), "");
    const auto running = waiting.OpenWatched(addon.string());
    ASSERT_TRUE(running);
    // The script sleeps for a second, so a look straight after the start finds it running. The
    // same outcome object changes to Succeeded once the wait is over.
    EXPECT_EQ(running->state, ProcessOutcome::State::Running);
    ASSERT_TRUE(waiting.Launcher().WaitUntilIdle(kGuard));
    EXPECT_EQ(running->state, ProcessOutcome::State::Succeeded);
    // A program that could not be started gives no outcome at all, as opposed to one in the Failed
    // state.
    EXPECT_FALSE(ExternalFileOpener("/nonexistent/opener", "").OpenWatched(addon.string()));
}

}  // namespace
}  // namespace engine
