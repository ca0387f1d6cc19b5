// Reads the pixel size a picture file claims in its header, without decoding it, so that a file
// claiming a huge size is refused before the decoder asks for the memory. Any thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

struct PictureSize {
    std::int64_t width = 0;
    std::int64_t height = 0;
};

// Pictures larger than these are refused: far above any phone screen or screenshot, and small
// enough that the decoded pixels (four bytes each) stay at 128 MiB.
inline constexpr std::int64_t kMaxPictureSide = 8192;
inline constexpr std::int64_t kMaxPicturePixels = std::int64_t{8192} * 4096;

// How much of a file's start ReadPictureSize needs at most (JPEG metadata may come first).
inline constexpr std::size_t kPictureHeaderBytes = std::size_t{512} << 10;

// The size claimed by the PNG or JPEG data that `head` starts; nullopt for another format or a
// header cut short.
std::optional<PictureSize> ReadPictureSize(std::string_view head);

// The size the header of the picture file at `file` claims, reading no more of it than that
// needs: a PNG's first bytes, a JPEG's metadata up to kPictureHeaderBytes. nullopt for a file that
// cannot be read, another format or a header cut short.
std::optional<PictureSize> ReadPictureFileSize(const std::filesystem::path& file);

// True when a picture of `size` is within the limits above (and not empty).
bool PictureSizeAllowed(const PictureSize& size);

}  // namespace engine
