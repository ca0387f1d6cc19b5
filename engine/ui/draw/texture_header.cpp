#include "engine/ui/draw/texture_header.h"

#include <fstream>
#include <string>

namespace engine {

namespace {

std::uint32_t BigEndian(std::string_view bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

std::optional<PictureSize> ReadPng(std::string_view head) {
    // Signature, then the IHDR chunk: length, "IHDR", width, height.
    if (head.size() < 24 || head.substr(12, 4) != "IHDR")
        return std::nullopt;
    return PictureSize{BigEndian(head, 16, 4), BigEndian(head, 20, 4)};
}

// The start-of-frame markers, which hold the size: every SOFn but DHT (C4), JPG (C8) and DAC (CC).
bool IsStartOfFrame(unsigned char marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::optional<PictureSize> ReadJpeg(std::string_view head) {
    std::size_t at = 2;
    while (at + 4 <= head.size()) {
        if (static_cast<unsigned char>(head[at]) != 0xFF)
            return std::nullopt;
        const auto marker = static_cast<unsigned char>(head[at + 1]);
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        // Markers without a length: restarts, start and end of image.
        if ((marker >= 0xD0 && marker <= 0xD9) || marker == 0x01) {
            at += 2;
            continue;
        }
        const std::uint32_t length = BigEndian(head, at + 2, 2);
        if (length < 2)
            return std::nullopt;
        if (IsStartOfFrame(marker)) {
            // Length, precision, height, width.
            if (at + 9 > head.size())
                return std::nullopt;
            return PictureSize{BigEndian(head, at + 7, 2), BigEndian(head, at + 5, 2)};
        }
        if (marker == 0xDA)  // scan data before any frame header: not a picture we can size
            return std::nullopt;
        at += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<PictureSize> ReadPictureSize(std::string_view head) {
    if (head.size() >= 8 && head.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8))
        return ReadPng(head);
    if (head.size() >= 3 && head.substr(0, 3) == "\xFF\xD8\xFF")
        return ReadJpeg(head);
    return std::nullopt;
}

bool PictureSizeAllowed(const PictureSize& size) {
    return size.width > 0 && size.height > 0 && size.width <= kMaxPictureSide &&
           size.height <= kMaxPictureSide && size.width * size.height <= kMaxPicturePixels;
}

// A PNG needs its first bytes only; a JPEG may carry metadata first, so a short read that ends
// too soon is followed by a longer one.
std::optional<PictureSize> ReadPictureFileSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    constexpr std::size_t kFirstRead = 4096;
    std::string head(kFirstRead, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    std::optional<PictureSize> size = ReadPictureSize(head);
    if (size || head.size() < kFirstRead)
        return size;
    std::string more(kPictureHeaderBytes - kFirstRead, '\0');
    in.read(more.data(), static_cast<std::streamsize>(more.size()));
    more.resize(static_cast<std::size_t>(in.gcount()));
    return ReadPictureSize(head + more);
}

}  // namespace engine
