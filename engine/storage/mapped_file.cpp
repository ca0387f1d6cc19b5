/*
 * Opens a file, checks its kind and size on the open descriptor and maps it privately for reading.
 * The returned object owns the mapping and unmaps it when the last shared_ptr goes. Every failure
 * after the open closes the descriptor before returning.
 */
#include "engine/storage/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <utility>

namespace engine {

std::shared_ptr<const MappedFile> MappedFile::Open(const std::filesystem::path& path,
                                                   std::string& error, std::size_t maxBytes) {
    // The messages are those of ReadWholeFile.
    auto fail = [&](std::string message) {
        error = std::move(message);
        return nullptr;
    };
    auto describe = [&](const char* what, int errorNumber) {
        return std::string(what) + " '" + path.string() + "': " + std::strerror(errorNumber);
    };
    // Without O_NONBLOCK, opening a named pipe that has no writer would wait here, before the
    // check for a regular file could turn it down.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return fail(describe("cannot open", errno));
    struct stat info {};
    // Inspecting the descriptor, not the path, means the file checked is the one mapped even if
    // the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0) {
        const int saved = errno;
        ::close(fd);
        return fail(describe("cannot inspect", saved));
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail("cannot read '" + path.string() +
                    "': " + (S_ISDIR(info.st_mode) ? "it is a folder" : "not a regular file"));
    }
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        ::close(fd);
        return fail("cannot read '" + path.string() + "': larger than " + std::to_string(maxBytes) +
                    " bytes");
    }
    const auto size = static_cast<std::size_t>(info.st_size);
    void* data = nullptr;
    // mmap refuses a length of zero, so an empty file keeps a null pointer and size 0, and the
    // destructor then has nothing to unmap.
    if (size > 0) {
        data = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (data == MAP_FAILED) {
            const int saved = errno;
            ::close(fd);
            return fail(describe("cannot map", saved));
        }
    }
    ::close(fd);
    // The mapping stays valid after its descriptor is closed. The constructor is private, so
    // make_shared could not be used here.
    return std::shared_ptr<const MappedFile>(new MappedFile(data, size));
}

MappedFile::~MappedFile() {
    if (data != nullptr)
        ::munmap(data, size);
}

}  // namespace engine
