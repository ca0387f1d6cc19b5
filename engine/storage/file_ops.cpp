#include "engine/storage/file_ops.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string Describe(const fs::path& path, std::string_view what, int errorNumber) {
    std::string text = std::string(what) + " '" + path.string() + "': ";
    text += std::strerror(errorNumber);
    return text;
}

std::string Describe(const fs::path& path, std::string_view what, const std::error_code& error) {
    return std::string(what) + " '" + path.string() + "': " + error.message();
}

// A name no other writer in this or another process uses at the same time; the leading dot keeps
// a stray one (after a crash) out of ordinary folder listings.
fs::path TemporaryNameFor(const fs::path& destination) {
    static std::atomic<unsigned> counter{0};
    std::ostringstream name;
    name << '.' << destination.filename().string() << ".tmp-" << ::getpid() << '-'
         << counter.fetch_add(1, std::memory_order_relaxed);
    return destination.parent_path() / name.str();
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

// Writes a temporary file beside `path` with `fill`, then renames it over `path`, so a reader
// sees the old file or the whole new one. `fill` returns 0 or an errno.
FileResult ReplaceThroughTemporary(const fs::path& path, WriteDurability durability,
                                   const std::function<int(int fd)>& fill) {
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
    if (int error = fill(fd); error != 0)
        return fail("cannot write", error);
    if (durability == WriteDurability::Synced && ::fsync(fd) != 0)
        return fail("cannot sync", errno);
    int closed = ::close(fd);
    fd = -1;
    if (closed != 0)
        return fail("cannot write", errno);
    if (::rename(temporary.c_str(), path.c_str()) != 0)
        return fail("cannot replace", errno);
    if (durability == WriteDurability::Synced)
        SyncFolder(path.parent_path());
    return FileResult::Success();
}

}  // namespace

FileResult WriteWholeFile(const fs::path& path, std::string_view bytes,
                          WriteDurability durability) {
    return ReplaceThroughTemporary(path, durability,
                                   [bytes](int fd) { return WriteAll(fd, bytes) ? 0 : errno; });
}

FileResult CopyWholeFile(const fs::path& source, const fs::path& path, WriteDurability durability) {
    int from = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (from < 0)
        return FileResult::Failure(Describe(source, "cannot open", errno));
    struct stat info {};
    if (::fstat(from, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(from);
        return FileResult::Failure("cannot copy '" + source.string() + "': not a regular file");
    }
    FileResult result =
        ReplaceThroughTemporary(path, durability, [from](int fd) { return CopyAll(from, fd); });
    ::close(from);
    return result;
}

FileReadResult ReadWholeFile(const fs::path& path) {
    FileReadResult result;
    std::error_code error;
    if (fs::is_directory(path, error)) {
        result.ok = false;
        result.error = "cannot read '" + path.string() + "': it is a folder";
        return result;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.ok = false;
        result.error = Describe(path, "cannot open", errno);
        return result;
    }
    std::ostringstream contents;
    contents << in.rdbuf();
    if (in.bad()) {
        result.ok = false;
        result.error = "cannot read '" + path.string() + "'";
        return result;
    }
    result.bytes = std::move(contents).str();
    return result;
}

}  // namespace engine
