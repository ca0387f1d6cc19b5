#include "engine/storage/file_ops.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <sstream>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

// 0, or the errno the caller's fault hook wants `step` to fail with.
int InjectedFault(const FileStepHook& faults, FileStep step, const fs::path& path) {
    return faults ? faults(step, path) : 0;
}

std::string Describe(const fs::path& path, std::string_view what, int errorNumber) {
    std::string text = std::string(what) + " '" + path.string() + "': ";
    text += std::strerror(errorNumber);
    return text;
}

std::string Describe(const fs::path& path, std::string_view what, const std::error_code& error) {
    return std::string(what) + " '" + path.string() + "': " + error.message();
}

std::string TemporaryPrefixFor(const fs::path& destination) {
    return '.' + destination.filename().string() + ".tmp-";
}

// A name no other writer in this or another process uses at the same time; the leading dot keeps
// a stray one (after a crash) out of ordinary folder listings.
fs::path TemporaryNameFor(const fs::path& destination) {
    static std::atomic<unsigned> counter{0};
    std::ostringstream name;
    name << TemporaryPrefixFor(destination) << ::getpid() << '-'
         << counter.fetch_add(1, std::memory_order_relaxed);
    return destination.parent_path() / name.str();
}

// The process id in a temporary's name ("<prefix><pid>-<n>"), or 0 when the rest is not of that
// form, so that files of other naming are never touched.
pid_t WriterOf(std::string_view rest) {
    std::size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash + 1 == rest.size())
        return 0;
    auto digits = [](std::string_view text) {
        return !text.empty() && text.size() <= 18 &&
               text.find_first_not_of("0123456789") == std::string_view::npos;
    };
    if (!digits(rest.substr(0, dash)) || !digits(rest.substr(dash + 1)))
        return 0;
    long long pid = std::stoll(std::string(rest.substr(0, dash)));
    return pid > 0 && pid <= std::numeric_limits<pid_t>::max() ? static_cast<pid_t>(pid) : 0;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes the rename itself durable. Some file systems refuse to sync a folder; the file's data is
// already synced then, so this is best effort.
void SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool FileExists(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

FileResult DeleteFile(const fs::path& path) {
    std::error_code error;
    fs::file_status status = fs::symlink_status(path, error);
    if (status.type() == fs::file_type::not_found)
        return FileResult::Success();
    if (error)
        return FileResult::Failure(Describe(path, "cannot inspect", error));
    if (status.type() == fs::file_type::directory) {
        return FileResult::Failure("cannot delete '" + path.string() + "': it is a folder");
    }
    if (!fs::remove(path, error) && error) {
        return FileResult::Failure(Describe(path, "cannot delete", error));
    }
    return FileResult::Success();
}

bool FolderExists(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

FileResult CreateFolder(const fs::path& path) {
    std::error_code error;
    fs::create_directories(path, error);
    if (error)
        return FileResult::Failure(Describe(path, "cannot create folder", error));
    // create_directories reports success when a file of that name already exists.
    if (!FolderExists(path)) {
        return FileResult::Failure("cannot create folder '" + path.string() +
                                   "': a file of that name is in the way");
    }
    return FileResult::Success();
}

namespace {

// Copies the rest of `from` into `to`: copy_file_range where the kernel offers it, else through
// a buffer. 0, or the errno of the failure.
int CopyAll(int from, int to) {
    for (;;) {
        ssize_t copied = ::copy_file_range(from, nullptr, to, nullptr, std::size_t{1} << 30, 0);
        if (copied == 0)
            return 0;
        if (copied > 0)
            continue;
        if (errno == EINTR)
            continue;
        if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP)
            return errno;
        break;
    }
    std::string buffer(std::size_t{1} << 20, '\0');
    for (;;) {
        ssize_t got = ::read(from, buffer.data(), buffer.size());
        if (got == 0)
            return 0;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (!WriteAll(to, std::string_view(buffer.data(), static_cast<std::size_t>(got))))
            return errno;
    }
}

// Renames `from` to `to` unless something is at `to`: 0, or the errno (EEXIST when it is taken).
// File systems without renameat2's no-replace flag get a hard link, which never replaces either.
int RenameWithoutReplacing(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return errno;
    if (::link(from.c_str(), to.c_str()) != 0)
        return errno;
    ::unlink(from.c_str());
    return 0;
}

enum class Existing { Replace, Keep };

// Writes a temporary file beside `path` with `fill`, then renames it over `path`, so a reader
// sees the old file or the whole new one. `fill` returns 0 or an errno. With Existing::Keep the
// rename refuses to take the place of a file already there.
FileResult ReplaceThroughTemporary(const fs::path& path, WriteDurability durability,
                                   const FileStepHook& faults,
                                   const std::function<int(int fd)>& fill,
                                   Existing existing = Existing::Replace) {
    if (path.filename().empty()) {
        return FileResult::Failure("cannot write '" + path.string() + "': no file name");
    }
    fs::path temporary;
    int fd = -1;
    // The counter makes clashes impossible within this process; O_EXCL guards against a stray
    // file left by an earlier process with the same id.
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        temporary = TemporaryNameFor(path);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return FileResult::Failure(Describe(path, "cannot create a file beside", errno));

    auto fail = [&](std::string_view what, int errorNumber) {
        if (fd >= 0)
            ::close(fd);
        ::unlink(temporary.c_str());
        return FileResult::Failure(Describe(path, what, errorNumber));
    };
    if (int error = InjectedFault(faults, FileStep::Write, path); error != 0)
        return fail("cannot write", error);
    if (int error = fill(fd); error != 0)
        return fail("cannot write", error);
    if (durability == WriteDurability::Synced) {
        if (int error = InjectedFault(faults, FileStep::Sync, path); error != 0)
            return fail("cannot sync", error);
        if (::fsync(fd) != 0)
            return fail("cannot sync", errno);
    }
    int closed = ::close(fd);
    fd = -1;
    if (closed != 0)
        return fail("cannot write", errno);
    if (int error = InjectedFault(faults, FileStep::Rename, path); error != 0)
        return fail("cannot replace", error);
    if (existing == Existing::Keep) {
        if (int error = RenameWithoutReplacing(temporary, path); error != 0) {
            FileResult result = fail("cannot write", error);
            result.alreadyExists = error == EEXIST;
            return result;
        }
    } else if (::rename(temporary.c_str(), path.c_str()) != 0) {
        return fail("cannot replace", errno);
    }
    // The new file is in place; a fault here can only be a crash, which a test may simulate.
    (void)InjectedFault(faults, FileStep::Renamed, path);
    if (durability == WriteDurability::Synced)
        SyncFolder(path.parent_path());
    return FileResult::Success();
}

}  // namespace

FileResult WriteWholeFile(const fs::path& path, std::string_view bytes, WriteDurability durability,
                          const FileStepHook& faults) {
    return ReplaceThroughTemporary(path, durability, faults,
                                   [bytes](int fd) { return WriteAll(fd, bytes) ? 0 : errno; });
}

namespace {

// Copies the regular file `source` to `path` through a temporary, replacing or keeping what is
// there.
FileResult CopyThroughTemporary(const fs::path& source, const fs::path& path,
                                WriteDurability durability, const FileStepHook& faults,
                                Existing existing) {
    int from = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (from < 0)
        return FileResult::Failure(Describe(source, "cannot open", errno));
    struct stat info {};
    if (::fstat(from, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(from);
        return FileResult::Failure("cannot copy '" + source.string() + "': not a regular file");
    }
    FileResult result = ReplaceThroughTemporary(
        path, durability, faults, [from](int fd) { return CopyAll(from, fd); }, existing);
    ::close(from);
    return result;
}

}  // namespace

FileResult CopyWholeFile(const fs::path& source, const fs::path& path, WriteDurability durability,
                         const FileStepHook& faults) {
    return CopyThroughTemporary(source, path, durability, faults, Existing::Replace);
}

FileResult CopyNewFile(const fs::path& source, const fs::path& path, WriteDurability durability,
                       const FileStepHook& faults) {
    return CopyThroughTemporary(source, path, durability, faults, Existing::Keep);
}

std::string ShortenFileName(std::string_view name, std::size_t maxBytes) {
    // Bytes that continue a character, and a well-formed sequence: a cut lands only before a
    // lead byte, and text that is not UTF-8 cannot be cut safely at all.
    auto continues = [](unsigned char c) { return (c & 0xC0) == 0x80; };
    for (std::size_t i = 0; i < name.size();) {
        const auto lead = static_cast<unsigned char>(name[i]);
        const std::size_t length = lead < 0x80             ? 1
                                   : (lead & 0xE0) == 0xC0 ? 2
                                   : (lead & 0xF0) == 0xE0 ? 3
                                   : (lead & 0xF8) == 0xF0 ? 4
                                                           : 0;
        if (length == 0 || i + length > name.size())
            return {};
        for (std::size_t k = 1; k < length; ++k) {
            if (!continues(static_cast<unsigned char>(name[i + k])))
                return {};
        }
        i += length;
    }
    if (name.size() <= maxBytes)
        return std::string(name);
    const std::size_t dot = name.rfind('.');
    const std::string_view extension =
        dot == std::string_view::npos || dot == 0 ? std::string_view() : name.substr(dot);
    // At least one byte of the name stays before the extension.
    if (extension.size() + 1 > maxBytes)
        return {};
    std::size_t cut = maxBytes - extension.size();
    while (cut > 0 && continues(static_cast<unsigned char>(name[cut])))
        --cut;
    if (cut == 0)
        return {};
    return std::string(name.substr(0, cut)) + std::string(extension);
}

FileReadResult ReadWholeFile(const fs::path& path, std::size_t maxBytes,
                             const FileStepHook& faults) {
    FileReadResult result;
    auto fail = [&](std::string error) {
        result.ok = false;
        result.bytes.clear();
        result.error = std::move(error);
        return result;
    };
    if (int error = InjectedFault(faults, FileStep::Read, path); error != 0)
        return fail(Describe(path, "cannot open", error));
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return fail(Describe(path, "cannot open", errno));
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        int error = errno;
        ::close(fd);
        return fail(Describe(path, "cannot inspect", error));
    }
    if (S_ISDIR(info.st_mode)) {
        ::close(fd);
        return fail("cannot read '" + path.string() + "': it is a folder");
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail("cannot read '" + path.string() + "': not a regular file");
    }
    auto tooLarge = [&] {
        fail("cannot read '" + path.string() + "': larger than " + std::to_string(maxBytes) +
             " bytes");
        result.tooLarge = true;
        return result;
    };
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        ::close(fd);
        return tooLarge();
    }
    result.bytes.reserve(static_cast<std::size_t>(info.st_size));
    // Read to the end rather than to the size seen, in case the file grew; the limit still holds.
    char buffer[1 << 16];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            int error = errno;
            ::close(fd);
            return fail(Describe(path, "cannot read", error));
        }
        if (result.bytes.size() + static_cast<std::size_t>(got) > maxBytes) {
            ::close(fd);
            return tooLarge();
        }
        result.bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return result;
}

namespace {

// Removes the regular files in `folder` whose names `writerPart` maps to the "<pid>-<n>" ending of
// a temporary (an empty view: not one) and whose writing process is gone; returns how many.
template <typename WriterPart>
int RemoveTemporariesOfDeadWriters(const fs::path& folder, WriterPart writerPart) {
    std::error_code error;
    fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, error);
    int removed = 0;
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        const std::string name = it->path().filename().string();
        const std::string_view part = writerPart(std::string_view(name));
        if (part.empty())
            continue;
        pid_t writer = WriterOf(part);
        if (writer == 0)
            continue;
        // A writer still running (this process, or another instance) may be about to rename it.
        if (writer == ::getpid() || ::kill(writer, 0) == 0 || errno != ESRCH)
            continue;
        std::error_code ignored;
        if (it->is_regular_file(ignored) && fs::remove(it->path(), ignored))
            ++removed;
    }
    return removed;
}

}  // namespace

int RemoveStaleTemporaries(const fs::path& destination) {
    const std::string prefix = TemporaryPrefixFor(destination);
    return RemoveTemporariesOfDeadWriters(
        destination.parent_path(), [&prefix](std::string_view name) {
            return name.rfind(prefix, 0) == 0 ? name.substr(prefix.size()) : std::string_view();
        });
}

int RemoveStaleTemporariesIn(const fs::path& folder) {
    return RemoveTemporariesOfDeadWriters(folder, [](std::string_view name) {
        // ".<name>.tmp-<pid>-<n>" with a non-empty <name>.
        const std::size_t marker = name.rfind(".tmp-");
        if (name.size() < 2 || name[0] != '.' || marker == std::string_view::npos || marker < 2)
            return std::string_view();
        return name.substr(marker + 5);
    });
}

}  // namespace engine
