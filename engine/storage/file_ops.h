// Whole-file and folder operations that report failures as values; callable from any thread.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

namespace engine {

// The outcome of a file operation. `error` names the path and the cause when `ok` is false.
struct FileResult {
    bool ok = true;
    std::string error;
    // Set with `ok` false when a write that keeps existing files found one at its destination.
    bool alreadyExists = false;

    static FileResult Success() { return {}; }
    static FileResult Failure(std::string error) { return {false, std::move(error)}; }
    explicit operator bool() const { return ok; }
};

// The outcome of ReadWholeFile: the file's bytes when `ok` is true.
struct FileReadResult {
    bool ok = true;
    std::string bytes;
    std::string error;
    // Set with `ok` false when the file is larger than the limit the caller gave.
    bool tooLarge = false;
};

// The steps of reading and replacing a file, at which a caller may inject faults (tests do).
// `Renamed` comes after the rename, before the folder is synced.
enum class FileStep { Read, Write, Sync, Rename, Renamed };
// Called before each step with the destination (or the file read); a non-zero return fails the
// step with that errno, as the system call would. Each read or write takes its own (empty by
// default), so a fault reaches only the operations of whoever was given it.
using FileStepHook = std::function<int(FileStep step, const std::filesystem::path& path)>;

// True when `path` names an existing regular file (or a link to one).
bool FileExists(const std::filesystem::path& path);

// Deletes the regular file at `path`. A missing file is not an error: the caller wanted it gone.
// A folder at `path` is an error, so that a wrong path never removes a tree.
FileResult DeleteFile(const std::filesystem::path& path);

// True when `path` names an existing folder (or a link to one).
bool FolderExists(const std::filesystem::path& path);

// Creates the folder and any missing parents. An existing folder is success; a file in the way
// is an error.
FileResult CreateFolder(const std::filesystem::path& path);

// Replaces the file at `path` with `bytes`. The bytes go to a temporary file in the same folder,
// are synced to storage and then renamed over the destination, so a reader (or a restart after a
// crash) sees either the old file or the whole new one, never a part. The folder must exist. On
// failure the temporary file is removed and the old file is left as it was.
// Unsynced skips the sync for files that can be made again (an add-on copy): the rename still
// shows readers the old file or the whole new one, but a power cut may lose the new one.
enum class WriteDurability { Synced, Unsynced };
FileResult WriteWholeFile(const std::filesystem::path& path, std::string_view bytes,
                          WriteDurability durability = WriteDurability::Synced,
                          const FileStepHook& faults = {});
// Replaces the file at `path` with a copy of the regular file `source`, the same way: through a
// temporary file and a rename, so a failed copy leaves the old file as it was.
FileResult CopyWholeFile(const std::filesystem::path& source, const std::filesystem::path& path,
                         WriteDurability durability = WriteDurability::Synced,
                         const FileStepHook& faults = {});

// As CopyWholeFile, but a file already at `path` is never replaced: the copy then fails with
// `alreadyExists` set and the file is left as it was, even when it appears while the copy runs.
FileResult CopyNewFile(const std::filesystem::path& source, const std::filesystem::path& path,
                       WriteDurability durability = WriteDurability::Synced,
                       const FileStepHook& faults = {});

// The longest file name the file systems in use take, in bytes.
inline constexpr std::size_t kMaxFileNameBytes = 255;
// What the temporary file of an atomic write adds to its destination's name: "." before it and
// ".tmp-<pid>-<n>" after, with up to ten digits each.
inline constexpr std::size_t kTemporaryNameOverhead = 1 + 5 + 10 + 1 + 10;
// The longest destination name an atomic write (WriteWholeFile, CopyWholeFile, CopyNewFile)
// takes, so that its temporary file's name fits too.
inline constexpr std::size_t kMaxAtomicFileNameBytes = kMaxFileNameBytes - kTemporaryNameOverhead;

// `name` cut to at most `maxBytes` bytes by shortening the part before its extension (from the
// last dot, when that dot is not the first byte), never inside a UTF-8 character. `name` itself
// when it fits; empty when it cannot be made to fit (the extension alone is too long) or is not
// valid UTF-8.
std::string ShortenFileName(std::string_view name, std::size_t maxBytes);

// Reads the whole regular file at `path`. A file larger than `maxBytes` is not read: the result
// fails with `tooLarge` set, so a huge file cannot take the memory of the process.
FileReadResult ReadWholeFile(const std::filesystem::path& path,
                             std::size_t maxBytes = std::numeric_limits<std::size_t>::max(),
                             const FileStepHook& faults = {});

// Removes the temporary files that a writer of `destination` killed before its rename left
// beside it (".<name>.tmp-<pid>-<n>", the naming of WriteWholeFile), when the process that made
// them is gone. Returns how many were removed.
int RemoveStaleTemporaries(const std::filesystem::path& destination);
// The same for every destination in `folder`: removes each ".<name>.tmp-<pid>-<n>" whose writer
// is gone, whatever <name> is, and nothing of another naming. For a folder that atomic writes
// fill with names not known in advance (the user's Downloads folder).
int RemoveStaleTemporariesIn(const std::filesystem::path& folder);

}  // namespace engine
