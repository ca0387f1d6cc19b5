// The persisted key-value store of strings and floats (one JSON file); for the UI thread only.
#pragma once

#include "engine/storage/file_ops.h"

#include <cstddef>
#include <filesystem>
#include <future>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// Writes stay in memory until Flush(). The destructor does not flush: like a phone's store, the
// state reaches storage when the app asks for it (the settings page after a language change) or
// when the shell quits, and a destructor could neither report a failed write nor tell a clean
// quit from a teardown after an error. The desktop shell calls Flush() on exit.
//
// The file keeps each entry's kind, so a float stays a float across a restart:
//   {"format": 1, "entries": {"soundLv": {"float": 0.5}, "locale": {"string": "ru"}}}
// A file that is not in this form (garbage, cut short, a wrong kind of value, larger than
// kMaxFileBytes) is renamed aside to "<name>.damaged-<UTC time>", a warning is logged and the
// store starts empty, so one bad write never stops the app from starting.
//
// A file that exists but cannot be read (permission denied, an I/O error) may hold the user's
// settings intact: it is left untouched. The store runs with in-memory values, and Flush() refuses
// to write over the file, logging an error each time, so a restart with the file readable again
// finds it as it was.
// A flush begun by PreferenceStore::StartFlush: the entries as they were then, written on a
// thread of its own. Wait() gives the outcome and logs a failure at error level, as Flush() does;
// the destructor waits as well, so the file work never outlives its owner.
class PendingFlush {
  public:
    PendingFlush() = default;
    PendingFlush(PendingFlush&&) = default;
    PendingFlush& operator=(PendingFlush&&) = default;
    ~PendingFlush();

    FileResult Wait();

  private:
    friend class PreferenceStore;
    std::future<FileResult> writing;
    std::optional<FileResult> known;  // a refusal, known before any file work
};

class PreferenceStore {
  public:
    // A preference file holds a handful of keys; anything near this size is not ours.
    static constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;

    // Loads `file` (usually "<app data folder>/preferences.json"). A missing file is a first run
    // and gives an empty store without a warning. Temporary files that an earlier run killed
    // during a flush left beside it are removed first. `faults` goes to every read and write of
    // the file (see FileStepHook); empty outside tests.
    explicit PreferenceStore(std::filesystem::path file, FileStepHook faults = {});
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // True when `key` holds a value of either kind.
    bool HasKey(std::string_view key) const;
    // The string under `key`; `fallback` when absent. A float entry read as a string also gives
    // `fallback`, with a warning naming the key, because a silent conversion would hide the bug.
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    // The float under `key`; `fallback` when absent, or (with a warning) when it holds a string.
    float GetFloat(std::string_view key, float fallback = 0.0f) const;

    // The entry as text whatever its kind (a float in its shortest form), for tools that show
    // preferences; empty when absent.
    std::optional<std::string> DescribeValue(std::string_view key) const;

    // Stores `value` under `key`, replacing a value of either kind.
    void SetString(std::string_view key, std::string_view value);
    // As SetString. NaN and infinities cannot be written to JSON and are refused with a warning,
    // keeping the previous value, so that they never make the next load set the file aside.
    void SetFloat(std::string_view key, float value);

    // Writes every entry to the file: a temporary file beside it is synced and renamed over it,
    // so a flush cut short leaves the previous flushed state. Creates the folder when missing.
    // Failures are logged at error level and returned; so is a flush refused because the file
    // could not be read at start.
    FileResult Flush();
    // Flush() with its file work (write, sync, rename) on a thread of its own, so the caller goes
    // on meanwhile: the shell tears the pages down while the disk syncs. The store may change or
    // go before the flush ends; what is written is the entries as they were when it began.
    PendingFlush StartFlush();

    const std::filesystem::path& File() const { return file; }

  private:
    using Value = std::variant<std::string, float>;

    void Load();
    // Why a flush may not write (logged), or nothing.
    std::optional<FileResult> Refusal() const;
    std::string Serialized() const;
    void SetAside(std::string_view reason);

    std::filesystem::path file;
    FileStepHook faults;
    std::map<std::string, Value, std::less<>> entries;
    // Set when the file existed but could not be read: it is never written over then.
    std::string unreadable;
};

}  // namespace engine
