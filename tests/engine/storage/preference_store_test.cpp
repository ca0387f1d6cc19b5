/*
 * Drives the preference store through real files in temporary folders: values are set in memory,
 * flushed, and read back by a second store on the same path. Loading happens in the constructor,
 * which also sets damaged files aside and clears stale temporary files, so many checks simply
 * construct a store and look at the folder and the captured log. Hooks passed to the store make a
 * chosen file step fail or kill the process there. The rule behind the tests is that the real file
 * holds one complete flushed state, whatever interrupts a flush.
 */
#include "engine/storage/preference_store.h"

#include "engine/log/log.h"
#include "tests/engine/storage/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <limits>

namespace engine {
namespace {

using testing::ReadText;
using testing::TempFolder;

// The names in the folder that start with `prefix`.
std::vector<std::string> NamesStartingWith(const TempFolder& folder, std::string_view prefix) {
    std::vector<std::string> found;
    for (const auto& name : folder.Names()) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test that does not scan the rest of the name.
        if (name.rfind(prefix, 0) == 0)
            found.push_back(name);
    }
    return found;
}

TEST(PreferenceStoreTest, ValuesAndTheirKindsSurviveAReopen) {
    TempFolder folder;
    auto file = folder / "data/preferences.json";  // the data folder does not exist yet
    {
        PreferenceStore store(file);
        store.SetFloat("soundLv", 0.1f);
        store.SetFloat("zero", 0.0f);
        store.SetString("locale", "ru");
        // Quotes, a newline and a backslash need escaping in JSON, and the last two bytes are one
        // UTF-8 letter; all must come back byte for byte.
        store.SetString("quoted", "a \"b\"\n\\ \xD0\xAF");
        store.SetString("numberText", "0.5");
        ASSERT_TRUE(store.Flush()) << store.Flush().error;
    }
    PreferenceStore reopened(file);
    // The comparison is exact on purpose: 0.1f has no exact binary value, so the file's text must
    // carry enough digits to give the same float again.
    EXPECT_EQ(reopened.GetFloat("soundLv", 1.0f), 0.1f);
    // A stored zero must not be mistaken for a missing key, which would give the fallback of 1.
    EXPECT_EQ(reopened.GetFloat("zero", 1.0f), 0.0f);
    EXPECT_EQ(reopened.GetString("locale"), "ru");
    EXPECT_EQ(reopened.GetString("quoted"), "a \"b\"\n\\ \xD0\xAF");
    EXPECT_TRUE(reopened.HasKey("numberText"));
    EXPECT_FALSE(reopened.HasKey("absent"));
    EXPECT_EQ(reopened.GetFloat("absent", 1.0f), 1.0f);

    // A string that looks like a number stays a string, and the wrong kind gives the fallback.
    log::CapturingSink logs;
    EXPECT_EQ(reopened.GetFloat("numberText", 7.0f), 7.0f);
    EXPECT_EQ(reopened.GetString("soundLv", "none"), "none");
    EXPECT_TRUE(
        logs.Has(log::Level::Warning, "Preferences: 'numberText' holds a string, read as a float"));
    EXPECT_TRUE(
        logs.Has(log::Level::Warning, "Preferences: 'soundLv' holds a float, read as a string"));
}

TEST(PreferenceStoreTest, WritesReachTheFileOnlyOnFlush) {
    TempFolder folder;
    auto file = folder / "preferences.json";
    {
        // The inner block destroys the store before the file is reopened, so this also shows that
        // destruction does not flush: "de" and the volume are lost and "ru" stays.
        PreferenceStore store(file);
        store.SetString("locale", "ru");
        ASSERT_TRUE(store.Flush());
        store.SetString("locale", "de");
        store.SetFloat("soundLv", 0.0f);
    }
    PreferenceStore reopened(file);
    EXPECT_EQ(reopened.GetString("locale"), "ru");
    EXPECT_FALSE(reopened.HasKey("soundLv"));
}

TEST(PreferenceStoreTest, ReplacingAValueMayChangeItsKind) {
    TempFolder folder;
    PreferenceStore store(folder / "preferences.json");
    store.SetFloat("x", 2.0f);
    store.SetString("x", "two");
    EXPECT_EQ(store.GetString("x"), "two");
    // The old float 2 must be gone rather than hidden behind the string, so a float read gives the
    // fallback.
    EXPECT_EQ(store.GetFloat("x", -1.0f), -1.0f);
}

TEST(PreferenceStoreTest, DescribeValueShowsEitherKindAsText) {
    TempFolder folder;
    PreferenceStore store(folder / "preferences.json");
    store.SetFloat("soundLv", 1.0f);
    store.SetFloat("half", 0.5f);
    store.SetString("locale", "ru");
    // Floats are shown in their short form, "1" and not "1.000000".
    EXPECT_EQ(store.DescribeValue("soundLv"), "1");
    EXPECT_EQ(store.DescribeValue("half"), "0.5");
    EXPECT_EQ(store.DescribeValue("locale"), "ru");
    // A missing key gives no value at all, which a caller can tell from a stored empty string.
    EXPECT_EQ(store.DescribeValue("absent"), std::nullopt);
}

TEST(PreferenceStoreTest, NonFiniteFloatsAreRefusedSoTheFileStaysLoadable) {
    TempFolder folder;
    auto file = folder / "preferences.json";
    PreferenceStore store(file);
    store.SetFloat("soundLv", 0.5f);
    log::CapturingSink logs;
    // JSON has no spelling for NaN or infinity, so one such value in the file would make the next
    // load treat all of it as damaged. The setter refuses them and the earlier 0.5 stays.
    store.SetFloat("soundLv", std::numeric_limits<float>::quiet_NaN());
    store.SetFloat("soundLv", std::numeric_limits<float>::infinity());
    EXPECT_TRUE(logs.Contains("'soundLv' cannot hold"));
    EXPECT_EQ(store.GetFloat("soundLv"), 0.5f);
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(PreferenceStore(file).GetFloat("soundLv"), 0.5f);
}

// A flushed store with one entry, cut to `keep` bytes: what a non-atomic write killed half-way
// would leave.
std::string TruncatedFlush(std::size_t keep) {
    // Parameter lists are built outside any test, so the helper needs a scratch folder of its own.
    TempFolder scratch;
    PreferenceStore store(scratch / "p.json");
    store.SetString("locale", "ru");
    store.SetFloat("soundLv", 0.25f);
    store.Flush();
    // substr stops at the end of the text, so a `keep` beyond the file's size returns the whole
    // file. The case list uses that: TruncatedFlush(10000).size() is the full length, and 2 less
    // cuts off the last two bytes.
    return ReadText(scratch / "p.json").substr(0, keep);
}

struct DamagedCase {
    const char* name;
    std::string content;
};
// gtest calls this to show the parameter; without it a failure would print the struct as raw
// bytes.
void PrintTo(const DamagedCase& c, std::ostream* os) {
    *os << c.name;
}

// Adds nothing to the base class but the parameter type, which TEST_P and the instantiation below
// need.
class DamagedPreferenceFileTest : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedPreferenceFileTest, IsSetAsideAndTheStoreStartsEmpty) {
    TempFolder folder;
    auto file = folder.Write("preferences.json", GetParam().content);
    log::CapturingSink logs;

    // The load, the warning and the move of the damaged file all happen in this constructor; the
    // checks that follow only look at what it left.
    PreferenceStore store(file);

    EXPECT_FALSE(store.HasKey("locale"));
    EXPECT_FALSE(store.HasKey("soundLv"));
    EXPECT_TRUE(logs.Contains("is damaged")) << "no warning logged";
    auto aside = NamesStartingWith(folder, "preferences.json.damaged-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadText(folder / aside[0]), GetParam().content) << "the damaged bytes are kept";
    // The file was moved and not copied, so its old path is free for the next flush.
    EXPECT_FALSE(std::filesystem::exists(file));

    // The store goes on working, and a second damaged load does not overwrite the first.
    store.SetString("locale", "en");
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(PreferenceStore(file).GetString("locale"), "en");
    // Puts the same damaged bytes over the healthy file just flushed. The next load must choose a
    // new name for them; if it reused the first one, the count below would be 1.
    folder.Write("preferences.json", GetParam().content);
    PreferenceStore again(file);
    EXPECT_EQ(NamesStartingWith(folder, "preferences.json.damaged-").size(), 2u);
}

// The cases run from bytes that are not JSON, through files cut short, to valid JSON of the wrong
// shape. 1e300 fits a double but not a float, whose largest value is about 3.4e38. The last case
// has a string as long as the cap itself, so the JSON around it takes the file over the limit. The
// closing lambda turns the names into test names, which is why they must be unique and hold no
// spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedPreferenceFileTest,
    ::testing::Values(
        DamagedCase{"Garbage", "\x01\x02 this is not JSON \xff"}, DamagedCase{"Empty", ""},
        DamagedCase{"CutAfterTheFirstEntry", TruncatedFlush(40)},
        DamagedCase{"CutBeforeTheLastBrace", TruncatedFlush(TruncatedFlush(10000).size() - 2)},
        DamagedCase{"RootIsAnArray", R"([1, 2])"}, DamagedCase{"NoFormat", R"({"entries": {}})"},
        DamagedCase{"UnknownFormat", R"({"format": 9, "entries": {}})"},
        DamagedCase{"EntriesNotAnObject", R"({"format": 1, "entries": []})"},
        DamagedCase{"BareValue", R"({"format": 1, "entries": {"locale": "ru"}})"},
        DamagedCase{"StringKindHoldsANumber",
                    R"({"format": 1, "entries": {"locale": {"string": 5}}})"},
        DamagedCase{"FloatKindHoldsText",
                    R"({"format": 1, "entries": {"soundLv": {"float": "x"}}})"},
        DamagedCase{"FloatOutOfRange",
                    R"({"format": 1, "entries": {"soundLv": {"float": 1e300}}})"},
        DamagedCase{"UnknownKind", R"({"format": 1, "entries": {"soundLv": {"bool": true}}})"},
        DamagedCase{"TwoKinds", R"({"format": 1, "entries": {"x": {"float": 1, "string": "a"}}})"},
        // Describing these values once overflowed the stack.
        DamagedCase{"DeeplyNestedEntry", R"({"format": 1, "entries": {"x": )" +
                                             std::string(300000, '[') + std::string(300000, ']') +
                                             "}}"},
        DamagedCase{"DeeplyNestedFormat", R"({"entries": {}, "format": )" +
                                              std::string(300000, '[') + std::string(300000, ']') +
                                              "}"},
        // Valid, but past the size cap: not loaded (nor rewritten whole on every flush).
        DamagedCase{"LargerThanTheCap", R"({"format": 1, "entries": {"x": {"string": ")" +
                                            std::string(PreferenceStore::kMaxFileBytes, 'a') +
                                            R"("}}})"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(PreferenceStoreTest, AFlushCutShortLeavesThePreviousFlushedState) {
    TempFolder folder;
    auto file = folder / "preferences.json";
    {
        PreferenceStore store(file);
        store.SetString("locale", "ru");
        ASSERT_TRUE(store.Flush());
    }
    // What a flush killed before its rename leaves behind: a partial temporary file beside the
    // real one, which the store must neither read nor be confused by.
    std::string partial = ReadText(file).substr(0, 12);
    // This name follows the store's own pattern, a process id and then a number, while the next
    // one does not. Both hold the first 12 bytes of a real file, which is broken JSON, so reading
    // either would log damage.
    folder.Write(".preferences.json.tmp-99999-0", partial);
    folder.Write("preferences.json.tmp", partial);
    log::CapturingSink logs;

    PreferenceStore reopened(file);
    EXPECT_EQ(reopened.GetString("locale"), "ru");
    EXPECT_FALSE(logs.Contains("damaged"));

    // The leftovers must not get in the way of a new flush either.
    reopened.SetString("locale", "de");
    ASSERT_TRUE(reopened.Flush());
    EXPECT_EQ(PreferenceStore(file).GetString("locale"), "de");
}

TEST(PreferenceStoreTest, AFailedFlushIsReportedAndKeepsTheValuesInMemory) {
    TempFolder folder;
    // A plain file in the place of the parent folder makes the flush fail for every user, root
    // included, with no need for a hook.
    folder.Write("blocker", "a file where the data folder should be");
    PreferenceStore store(folder / "blocker/preferences.json");
    store.SetString("locale", "ru");
    log::CapturingSink logs;

    FileResult result = store.Flush();

    EXPECT_FALSE(result.ok);
    // The error has to name the path, so that the reader of the log can find what is in the way.
    EXPECT_NE(result.error.find("blocker"), std::string::npos) << result.error;
    EXPECT_TRUE(logs.Contains("Preferences: flush failed"));
    EXPECT_EQ(store.GetString("locale"), "ru");
}

TEST(PreferenceStoreTest, AnUnreadableFileIsNeverWrittenOver) {
    TempFolder folder;
    const std::string original = R"({"format": 1, "entries": {"locale": {"string": "ru"}}})";
    auto file = folder.Write("preferences.json", original);
    log::CapturingSink logs;
    // Stays unset unless the test runs as root; for other users the permission bits cause the
    // failure.
    FileStepHook denied;
    if (::geteuid() == 0) {
        // Permissions do not stop root; the file layer reports what the system would.
        denied = [](FileStep step, const std::filesystem::path&) {
            return step == FileStep::Read ? EACCES : 0;
        };
    } else {
        std::filesystem::permissions(file, std::filesystem::perms::none);
    }

    // The read fails inside this constructor, so the permissions can be given back right after it.
    // From then on the file could be written, and what protects it is the store remembering that
    // its load failed.
    PreferenceStore store(file, denied);
    std::filesystem::permissions(
        file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    EXPECT_TRUE(logs.Contains("the file is left untouched")) << "the fault is not logged";
    EXPECT_FALSE(store.HasKey("locale"));
    store.SetString("locale", "de");
    EXPECT_EQ(store.GetString("locale"), "de") << "the run goes on with in-memory values";
    FileResult flushed = store.Flush();
    EXPECT_FALSE(flushed.ok) << "a refused flush is not a success";
    EXPECT_TRUE(logs.Contains("Preferences: flush refused"));
    EXPECT_EQ(ReadText(file), original);
    // Unreadable is not the same as damaged: the file must stay where it is and not be moved
    // aside.
    EXPECT_TRUE(NamesStartingWith(folder, "preferences.json.damaged-").empty());
    // A store without the hook loads the file normally, which shows that its contents were sound
    // all along.
    EXPECT_EQ(PreferenceStore(file).GetString("locale"), "ru");
}

// A flush whose write, sync or rename fails (a full disk, an I/O error) keeps the old file and
// the new value in memory, and says so.
struct FlushFault {
    const char* name;
    FileStep step;
    // An errno value: the hook returns it at `step`, and its strerror text must appear in the
    // flush's error.
    int error;
};
void PrintTo(const FlushFault& c, std::ostream* os) {
    *os << c.name;
}

class PreferenceFlushFaultTest : public ::testing::TestWithParam<FlushFault> {};

TEST_P(PreferenceFlushFaultTest, KeepsTheOldFileAndReportsTheError) {
    TempFolder folder;
    auto file = folder / "preferences.json";
    // The hook holds this flag by reference, so the test can switch the fault on for a single
    // flush. It is declared before the store and therefore outlives it.
    bool failing = false;
    PreferenceStore store(file, [&failing](FileStep step, const std::filesystem::path&) {
        return failing && step == GetParam().step ? GetParam().error : 0;
    });
    store.SetString("locale", "ru");
    ASSERT_TRUE(store.Flush());
    // Taken after the good flush, so the failed one can be compared with it byte for byte.
    const std::string before = ReadText(file);
    store.SetString("locale", "de");
    log::CapturingSink logs;

    failing = true;
    FileResult result = store.Flush();
    // Switched off again because the last flush of this test has to succeed.
    failing = false;

    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find(std::strerror(GetParam().error)), std::string::npos)
        << result.error;
    EXPECT_TRUE(logs.Contains("Preferences: flush failed"));
    EXPECT_EQ(ReadText(file), before);
    // Comparing the whole listing catches a leftover under any name, not just the expected
    // temporary one.
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"preferences.json"})
        << "the temporary file is removed";
    EXPECT_EQ(store.GetString("locale"), "de");
    ASSERT_TRUE(store.Flush()) << "the next flush writes the kept value";
    EXPECT_EQ(PreferenceStore(file).GetString("locale"), "de");
}

// Three steps with two errors each give six cases. The prefix is left out, so the tests are listed
// under the suite's own name.
INSTANTIATE_TEST_SUITE_P(, PreferenceFlushFaultTest,
                         ::testing::Values(FlushFault{"WriteNoSpace", FileStep::Write, ENOSPC},
                                           FlushFault{"WriteIoError", FileStep::Write, EIO},
                                           FlushFault{"SyncNoSpace", FileStep::Sync, ENOSPC},
                                           FlushFault{"SyncIoError", FileStep::Sync, EIO},
                                           FlushFault{"RenameNoSpace", FileStep::Rename, ENOSPC},
                                           FlushFault{"RenameIoError", FileStep::Rename, EIO}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// The process killed at a point of the flush leaves the old or the new file whole; the next start
// reads it and removes the temporary file the killed flush left.
struct KillPoint {
    const char* name;
    FileStep before;  // the process dies as this step is about to run
    const char* survivor;
};
void PrintTo(const KillPoint& c, std::ostream* os) {
    *os << c.name;
}

class PreferenceFlushKillTest : public ::testing::TestWithParam<KillPoint> {};

TEST_P(PreferenceFlushKillTest, LeavesTheOldOrTheNewFileWhole) {
    TempFolder folder;
    auto file = folder / "preferences.json";
    {
        // Leaves a complete "old" file for the killed flush to replace.
        PreferenceStore store(file);
        store.SetString("locale", "old");
        ASSERT_TRUE(store.Flush());
    }

    // The block runs in a child process, so the kill ends only that child and the test goes on
    // with the folder it left. SIGKILL runs no destructors or handlers, so nothing can tidy up on
    // the way out. If the hook never fires, the child exits with 0 and the expectation fails.
    EXPECT_EXIT(
        {
            PreferenceStore store(file, [](FileStep step, const std::filesystem::path&) {
                // The hook is called before the step is carried out, so dying here means that the
                // step itself has not happened.
                if (step == GetParam().before)
                    ::raise(SIGKILL);
                return 0;
            });
            store.SetString("locale", "new");
            store.Flush();
            std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGKILL), "");

    log::CapturingSink logs;
    PreferenceStore reopened(file);
    EXPECT_EQ(reopened.GetString("locale"), GetParam().survivor);
    EXPECT_FALSE(logs.Contains("damaged"));
    // The child has been reaped, so the process id in the temporary file's name belongs to no
    // running process, and the constructor above may treat the file as stale.
    EXPECT_TRUE(NamesStartingWith(folder, ".preferences.json.tmp-").empty())
        << "the killed flush's temporary file is removed at start";
}

// The names say what was finished at the moment of death. "AfterSync" dies as the rename is about
// to run, so the real file is still "old"; `Renamed` is reported once the rename is done, so "new"
// is already in place.
INSTANTIATE_TEST_SUITE_P(, PreferenceFlushKillTest,
                         ::testing::Values(KillPoint{"AfterWrite", FileStep::Sync, "old"},
                                           KillPoint{"AfterSync", FileStep::Rename, "old"},
                                           KillPoint{"AfterRename", FileStep::Renamed, "new"}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(PreferenceStoreTest, StartRemovesOnlyStaleTemporariesOfItsOwnNaming) {
    // A process id that is surely gone: a child that has exited and been reaped.
    pid_t gone = ::fork();
    if (gone == 0)
        std::_Exit(0);
    // Must come before the wait: with a failed fork the id would be -1, and waitpid would then
    // wait for any child.
    ASSERT_GT(gone, 0);
    ::waitpid(gone, nullptr, 0);
    TempFolder folder;
    const std::string dead = std::to_string(gone);
    const std::string alive = std::to_string(::getpid());
    // The number after the process id can have more than one digit, so both "-0" and "-12" have to
    // be recognised.
    folder.Write(".preferences.json.tmp-" + dead + "-0", "{");
    folder.Write(".preferences.json.tmp-" + dead + "-12", "{");
    folder.Write(".preferences.json.tmp-" + alive + "-3", "{");  // a running writer's
    folder.Write(".preferences.json.tmp-notes", "kept");         // not our naming
    folder.Write(".other.json.tmp-" + dead + "-0", "{");         // another file's

    PreferenceStore store(folder / "preferences.json");

    // Names are returned sorted, so the expected list is too: ".other" comes before
    // ".preferences", and a digit after "tmp-" comes before a letter. Only the two files with the
    // dead process id and this store's own file name have gone.
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{".other.json.tmp-" + dead + "-0",
                                                        ".preferences.json.tmp-" + alive + "-3",
                                                        ".preferences.json.tmp-notes"}));
}

}  // namespace
}  // namespace engine
