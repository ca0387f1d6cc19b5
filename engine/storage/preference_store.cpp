/*
 * Keeps preferences in a sorted map in memory and moves them to and from a JSON file. Construction
 * runs Load, which either fills the map, leaves it empty after renaming a damaged file aside, or
 * records in `unreadable` why the file could not be read. Getters and setters touch only the map.
 * Both kinds of flush ask Refusal first, then turn the map into text on the calling thread and
 * pass it to WritePreferences, so the background thread never reads the store itself.
 */
#include "engine/storage/preference_store.h"

#include <charconv>

#include "engine/log/log.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <ctime>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr int kFormat = 1;
constexpr const char* kStringKind = "string";
constexpr const char* kFloatKind = "float";

// Gives the time in the form 20250131T235959Z: 16 characters without colons, so it can stand in a
// file name and sorts by time.
std::string UtcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

// A value for a log line: the value may be huge, deeply nested (dump recurses) or not UTF-8.
std::string Excerpt(const nlohmann::json& value) {
    // Lists and objects are only counted, as in "an object of 3", so dump never recurses into
    // them.
    if (value.is_structured() && !value.empty()) {
        return std::string(value.is_object() ? "an object" : "a list") + " of " +
               std::to_string(value.size());
    }
    // The replace handler keeps dump from throwing on invalid UTF-8, which would turn a log line
    // into a failed load.
    std::string shown = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return shown.size() > 80 ? shown.substr(0, 80) + "..." : shown;
}

}  // namespace

PreferenceStore::PreferenceStore(fs::path file_, FileStepHook faults_)
    : file(std::move(file_)), faults(std::move(faults_)) {
    Load();
}

// Tells three cases apart: a missing file starts empty, a damaged one goes to SetAside, and one
// that cannot be read sets `unreadable`, which blocks later flushes.
void PreferenceStore::Load() {
    if (int removed = RemoveStaleTemporaries(file); removed > 0) {
        log::Info("Preferences: removed " + std::to_string(removed) +
                  " temporary file(s) left by an interrupted flush");
    }
    std::error_code error;
    // symlink_status looks at the link itself, so a link whose target is gone does not pass for a
    // missing file.
    fs::file_status status = fs::symlink_status(file, error);
    if (status.type() == fs::file_type::not_found) {
        log::Info("Preferences: no file at " + file.string() + ", starting empty");
        return;
    }
    FileReadResult read = ReadWholeFile(file, kMaxFileBytes, faults);
    // Tested before `ok`, which is false here too: an oversized file counts as damaged, not as
    // unreadable, so later flushes stay allowed.
    if (read.tooLarge) {
        log::Error("Preferences: " + read.error);
        return SetAside("larger than " + std::to_string(kMaxFileBytes) + " bytes");
    }
    if (!read.ok) {
        // An unreadable file is not set aside nor written over: it may hold the user's settings
        // and be readable again after a restart.
        unreadable = read.error.empty() ? "cannot read '" + file.string() + "'" : read.error;
        log::Error("Preferences: " + unreadable +
                   "; running with in-memory values, the file is left untouched");
        return;
    }
    // With exceptions off, a syntax error gives a discarded value instead of a throw.
    nlohmann::json root = nlohmann::json::parse(read.bytes, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded())
        return SetAside("not valid JSON");
    if (!root.is_object() || !root.contains("format") || !root.contains("entries")) {
        return SetAside("not a preference file");
    }
    if (root["format"] != kFormat)
        return SetAside("unknown format " + Excerpt(root["format"]));
    const nlohmann::json& stored = root["entries"];
    if (!stored.is_object())
        return SetAside("entries are not an object");

    // Entries are gathered here and moved into the store only after the last one passes, so a file
    // with one bad entry loads nothing rather than a part.
    std::map<std::string, Value, std::less<>> loaded;
    for (const auto& [key, entry] : stored.items()) {
        // Each entry must be an object with exactly one member, whose name gives the kind:
        // {"float": 0.5} passes, while a bare 0.5 or {"float": "0.5"} sends the whole file to
        // SetAside.
        if (entry.is_object() && entry.size() == 1) {
            auto kind = entry.begin();
            if (kind.key() == kStringKind && kind->is_string()) {
                loaded.emplace(key, kind->get<std::string>());
                continue;
            }
            if (kind.key() == kFloatKind && kind->is_number()) {
                auto number = static_cast<float>(kind->get<double>());
                // A number can be valid JSON and still not fit: 1e39 is finite as a double but
                // infinite as a float, so it is turned down here.
                if (std::isfinite(number)) {
                    loaded.emplace(key, number);
                    continue;
                }
            }
        }
        return SetAside("entry '" + key + "' is not a string or a float: " + Excerpt(entry));
    }
    entries = std::move(loaded);
}

// Moves the damaged file out of the way under a new name. `unreadable` stays empty, so the next
// flush may write a fresh file at the old path.
void PreferenceStore::SetAside(std::string_view reason) {
    fs::path aside = file;
    aside += ".damaged-" + UtcStamp();
    std::error_code error;
    // Two damaged loads in one second must not overwrite the first file set aside.
    for (int n = 2; fs::exists(fs::symlink_status(aside, error)); ++n) {
        aside = file;
        aside += ".damaged-" + UtcStamp() + "-" + std::to_string(n);
    }
    fs::rename(file, aside, error);
    if (error) {
        log::Error("Preferences: " + file.string() + " is damaged (" + std::string(reason) +
                   ") and cannot be set aside: " + error.message() + "; starting empty");
        return;
    }
    log::Warning("Preferences: " + file.string() + " is damaged (" + std::string(reason) +
                 "); moved to " + aside.string() + ", starting empty");
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return entries.contains(key);
}

std::optional<std::string> PreferenceStore::DescribeValue(std::string_view key) const {
    auto found = entries.find(key);
    if (found == entries.end())
        return std::nullopt;
    if (const auto* text = std::get_if<std::string>(&found->second))
        return *text;
    // Shortest text that reads back as the same float: 1 stays "1", 0.5 stays "0.5".
    float value = std::get<float>(found->second);
    // The shortest form of any float fits easily in 32 characters, so the conversion cannot run
    // out of room and its error code is not needed.
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)ec;
    return std::string(buffer, end);
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
    auto found = entries.find(key);
    if (found == entries.end())
        return std::string(fallback);
    if (const auto* text = std::get_if<std::string>(&found->second))
        return *text;
    log::Warning("Preferences: '" + std::string(key) + "' holds a float, read as a string");
    return std::string(fallback);
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) const {
    auto found = entries.find(key);
    if (found == entries.end())
        return fallback;
    if (const auto* number = std::get_if<float>(&found->second))
        return *number;
    log::Warning("Preferences: '" + std::string(key) + "' holds a string, read as a float");
    return fallback;
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    entries.insert_or_assign(std::string(key), Value(std::string(value)));
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        log::Warning("Preferences: '" + std::string(key) + "' cannot hold " +
                     std::to_string(value) + "; value kept");
        return;
    }
    entries.insert_or_assign(std::string(key), Value(value));
}

namespace {

FileResult WritePreferences(const std::filesystem::path& file, const std::string& text,
                            const FileStepHook& faults) {
    // A bare file name has an empty parent path, so the current folder stands in for it.
    FileResult result = CreateFolder(file.parent_path().empty() ? "." : file.parent_path());
    if (result)
        result = WriteWholeFile(file, text, WriteDurability::Synced, faults);
    return result;
}

// Logs on the thread that collects the result: the caller of Flush or of PendingFlush::Wait, not
// the thread that writes.
FileResult Reported(FileResult result) {
    if (!result)
        log::Error("Preferences: flush failed: " + result.error);
    return result;
}

}  // namespace

PendingFlush::~PendingFlush() {
    // The future is no longer valid after Wait has taken the result, after a move, or when the
    // flush was refused; there is nothing to wait for then. A failure that Wait never collected is
    // not logged.
    if (writing.valid())
        writing.wait();
}

FileResult PendingFlush::Wait() {
    // Refusal has already logged this outcome, so it does not go through Reported again.
    if (known)
        return *known;
    if (!writing.valid())
        return FileResult::Failure("no flush was started");
    return Reported(writing.get());
}

std::optional<FileResult> PreferenceStore::Refusal() const {
    if (unreadable.empty())
        return std::nullopt;
    FileResult refused =
        FileResult::Failure("not written over " + file.string() +
                            ", which could not be read at start (" + unreadable + ")");
    log::Error("Preferences: flush refused: " + refused.error);
    return refused;
}

FileResult PreferenceStore::Flush() {
    if (std::optional<FileResult> refused = Refusal())
        return *refused;
    return Reported(WritePreferences(file, Serialized(), faults));
}

PendingFlush PreferenceStore::StartFlush() {
    PendingFlush pending;
    // Decided on the calling thread, so a refused flush starts no thread at all.
    pending.known = Refusal();
    if (!pending.known)
        pending.writing =
            std::async(std::launch::async, WritePreferences, file, Serialized(), faults);
    return pending;
}

std::string PreferenceStore::Serialized() const {
    nlohmann::json stored = nlohmann::json::object();
    for (const auto& [key, value] : entries) {
        if (const auto* text = std::get_if<std::string>(&value)) {
            // nlohmann::json turns a list of pairs that each start with a string into an object,
            // so this stores {"string": "ru"}, the shape that Load expects.
            stored[key] = {{kStringKind, *text}};
        } else {
            // The float is widened to a double, so 0.1f is written as 0.10000000149011612; Load
            // narrows it back to the same float.
            stored[key] = {{kFloatKind, std::get<float>(value)}};
        }
    }
    nlohmann::json root = {{"format", kFormat}, {"entries", std::move(stored)}};
    // Invalid UTF-8 in a string is replaced rather than thrown on, so a flush always writes.
    return root.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace engine
