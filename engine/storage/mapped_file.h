// A regular file mapped read-only into memory: its bytes are read from the page cache as they are
// used and never copied, as packaged assets are read. The file must not be cut short while
// mapped; packaged files are replaced whole, never rewritten in place.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class MappedFile {
  public:
    // Maps the regular file at `path` (an empty file maps to no bytes). Null with `error` set
    // when it cannot be opened or mapped, is not a regular file or is larger than `maxBytes`.
    static std::shared_ptr<const MappedFile> Open(const std::filesystem::path& path,
                                                  std::string& error,
                                                  std::size_t maxBytes = kMaxBytes);
    static constexpr std::size_t kMaxBytes = std::size_t{1} << 31;

    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    const char* Data() const { return static_cast<const char*>(data); }
    std::size_t Size() const { return size; }
    std::string_view Bytes() const { return {Data(), size}; }

  private:
    MappedFile(void* mapped, std::size_t bytes) : data(mapped), size(bytes) {}

    void* data = nullptr;
    std::size_t size = 0;
};

}  // namespace engine
