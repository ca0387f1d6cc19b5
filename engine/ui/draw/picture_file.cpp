#include "engine/ui/draw/picture_file.h"

// jpeglib.h needs FILE and size_t declared before it.
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdint>

#include "engine/storage/shared_library.h"
#include "engine/ui/draw/texture_header.h"

namespace engine {

namespace {

// The byte order ARGB8888 has in memory: B, G, R, A on a little-endian machine.
constexpr bool kLittleEndian = SDL_BYTEORDER == SDL_LIL_ENDIAN;
constexpr png_uint_32 kPngFormat = kLittleEndian ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
constexpr J_COLOR_SPACE kJpegFormat = kLittleEndian ? JCS_EXT_BGRA : JCS_EXT_ARGB;

// Room for a library's message (libjpeg's are at most JMSG_LENGTH_MAX) and what is said before it.
constexpr std::size_t kMessageBytes = JMSG_LENGTH_MAX + 64;

DecodedPicture Failed(std::string why) {
    return {nullptr, std::move(why)};
}

// Why a picture of `width` x `height` is not decoded; empty when it may be.
std::string Refusal(std::int64_t width, std::int64_t height) {
    if (PictureSizeAllowed({width, height}))
        return {};
    return std::to_string(width) + "x" + std::to_string(height) + " pixels is over the limit of " +
           std::to_string(kMaxPictureSide) + " a side and " + std::to_string(kMaxPicturePixels) +
           " in all";
}

SurfacePtr NewSurface(std::int64_t width, std::int64_t height) {
    // SDL counts the surfaces of a pixel format and frees it with the last: decoders on several
    // threads would make and free it again and again, under a lock of SDL's own that
    // ThreadSanitizer cannot see. One reference held for the whole run makes it once.
    static SDL_PixelFormat* const kept = SDL_AllocFormat(SDL_PIXELFORMAT_ARGB8888);
    (void)kept;
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(
        0, static_cast<int>(width), static_cast<int>(height), 32, SDL_PIXELFORMAT_ARGB8888));
}

std::string NoSurface(std::int64_t width, std::int64_t height) {
    return "no memory for " + std::to_string(width) + "x" + std::to_string(height) +
           " pixels: " + SDL_GetError();
}

// --- PNG, through libpng's simplified reader, which keeps all its state in the png_image.

// Finishes a read begun on `image`, which it frees on every road.
DecodedPicture FinishPng(png_image& image) {
    struct Freer {
        png_image& image;
        ~Freer() { png_image_free(&image); }
    } freer{image};
    if (std::string refused = Refusal(image.width, image.height); !refused.empty())
        return Failed(std::move(refused));
    image.format = kPngFormat;
    // A 16-bit picture without gamma information is taken as sRGB, as 8-bit ones are, so its
    // colours come out as they were drawn rather than brightened as linear light.
    image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    SurfacePtr surface = NewSurface(image.width, image.height);
    if (!surface)
        return Failed(NoSurface(image.width, image.height));
    if (png_image_finish_read(&image, nullptr, surface->pixels, surface->pitch, nullptr) == 0)
        return Failed(std::string("PNG: ") + image.message);
    return {std::move(surface), {}};
}

DecodedPicture DecodePng(std::string_view bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
        png_image_free(&image);
        return Failed(std::string("PNG: ") + image.message);
    }
    return FinishPng(image);
}

DecodedPicture DecodePng(std::FILE* file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_stdio(&image, file) == 0) {
        png_image_free(&image);
        return Failed(std::string("PNG: ") + image.message);
    }
    return FinishPng(image);
}

// --- JPEG, through libjpeg-turbo, loaded when the first JPEG is met: the pictures that ship
// are PNGs, and loading it at start was a share of the time to the first frame.

struct JpegLibrary {
    jpeg_error_mgr* (*std_error)(jpeg_error_mgr*) = nullptr;
    void (*create_decompress)(j_decompress_ptr, int, std::size_t) = nullptr;
    void (*destroy_decompress)(j_decompress_ptr) = nullptr;
    void (*mem_src)(j_decompress_ptr, const unsigned char*, unsigned long) = nullptr;
    void (*stdio_src)(j_decompress_ptr, FILE*) = nullptr;
    int (*read_header)(j_decompress_ptr, boolean) = nullptr;
    boolean (*start_decompress)(j_decompress_ptr) = nullptr;
    JDIMENSION (*read_scanlines)(j_decompress_ptr, JSAMPARRAY, JDIMENSION) = nullptr;
    boolean (*finish_decompress)(j_decompress_ptr) = nullptr;
    std::string error;  // why the library is not usable; empty when it is

    JpegLibrary() {
        SharedLibrary library("libjpeg.so.62", "libjpeg");
        library.Find(std_error, "jpeg_std_error");
        library.Find(create_decompress, "jpeg_CreateDecompress");
        library.Find(destroy_decompress, "jpeg_destroy_decompress");
        library.Find(mem_src, "jpeg_mem_src");
        library.Find(stdio_src, "jpeg_stdio_src");
        library.Find(read_header, "jpeg_read_header");
        library.Find(start_decompress, "jpeg_start_decompress");
        library.Find(read_scanlines, "jpeg_read_scanlines");
        library.Find(finish_decompress, "jpeg_finish_decompress");
        error = library.Error();
    }
};

// The library, loaded on first use by whichever thread asks first (a static's initialisation is
// thread-safe).
const JpegLibrary& Jpeg() {
    static const JpegLibrary library;
    return library;
}

// libjpeg reports a fatal error by calling error_exit, which must not return: it jumps back to
// the decode with the library's message.
struct JpegError {
    jpeg_error_mgr manager;  // first, so that the library's pointer to it points to this
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void JpegFail(j_common_ptr info) {
    auto* error = reinterpret_cast<JpegError*>(info->err);
    error->manager.format_message(info, error->message);
    std::longjmp(error->jump, 1);
}

// Warnings (a few bytes of garbage between markers) leave the picture drawable: not printed.
void JpegQuiet(j_common_ptr) {}

// A source for the decoder: a file or bytes in memory.
struct JpegSource {
    std::FILE* file = nullptr;
    const unsigned char* bytes = nullptr;
    unsigned long size = 0;
};

// Adobe's CMYK JPEGs store the inks inverted, so a channel times black is the light left.
void CmykToArgb(SDL_Surface* surface) {
    for (int y = 0; y < surface->h; ++y) {
        auto* row =
            static_cast<Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            Uint8* p = row + 4 * x;
            const unsigned k = p[3];
            const Uint32 argb =
                0xFF000000u | (p[0] * k / 255) << 16 | (p[1] * k / 255) << 8 | (p[2] * k / 255);
            std::memcpy(p, &argb, sizeof argb);
        }
    }
}

// Decodes into a new surface, or returns null with `message` set. Only trivially destructible
// locals live here: an error in the library leaves through longjmp.
SDL_Surface* DecodeJpegPixels(const JpegLibrary& jpeg, const JpegSource& source, char* message) {
    jpeg_decompress_struct info;
    std::memset(&info, 0, sizeof info);
    JpegError error;
    info.err = jpeg.std_error(&error.manager);
    error.manager.error_exit = JpegFail;
    error.manager.output_message = JpegQuiet;
    SDL_Surface* volatile surface = nullptr;
    if (setjmp(error.jump) != 0) {
        jpeg.destroy_decompress(&info);
        SDL_FreeSurface(surface);
        std::snprintf(message, kMessageBytes, "JPEG: %s", error.message);
        return nullptr;
    }
    jpeg.create_decompress(&info, JPEG_LIB_VERSION, sizeof info);
    if (source.file != nullptr)
        jpeg.stdio_src(&info, source.file);
    else
        jpeg.mem_src(&info, source.bytes, source.size);
    jpeg.read_header(&info, TRUE);
    if (!PictureSizeAllowed({info.image_width, info.image_height})) {
        std::snprintf(message, kMessageBytes, "%s",
                      Refusal(info.image_width, info.image_height).c_str());
        jpeg.destroy_decompress(&info);
        return nullptr;
    }
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : kJpegFormat;
    jpeg.start_decompress(&info);
    surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(info.output_width),
                                             static_cast<int>(info.output_height), 32,
                                             SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        std::snprintf(message, kMessageBytes, "%s",
                      NoSurface(info.output_width, info.output_height).c_str());
        jpeg.destroy_decompress(&info);
        return nullptr;
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = static_cast<JSAMPLE*>(surface->pixels) +
                       static_cast<std::ptrdiff_t>(info.output_scanline) * surface->pitch;
        jpeg.read_scanlines(&info, &row, 1);
    }
    if (cmyk)
        CmykToArgb(surface);
    jpeg.finish_decompress(&info);
    jpeg.destroy_decompress(&info);
    return surface;
}

DecodedPicture DecodeJpeg(const JpegSource& source) {
    const JpegLibrary& jpeg = Jpeg();
    if (!jpeg.error.empty())
        return Failed("JPEG: " + jpeg.error);
    char message[kMessageBytes] = {};
    SurfacePtr surface(DecodeJpegPixels(jpeg, source, message));
    if (!surface)
        return Failed(message);
    return {std::move(surface), {}};
}

enum class Kind { Png, Jpeg, Other };

Kind KindOf(std::string_view head) {
    if (head.size() >= 8 && head.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8))
        return Kind::Png;
    if (head.size() >= 3 && head.substr(0, 3) == "\xFF\xD8\xFF")
        return Kind::Jpeg;
    return Kind::Other;
}

const char* const kNotAPicture = "not a PNG or JPEG picture";

// --- PNG writing, through libpng's full writer: rows go straight from the surface, with its
// byte order swapped by libpng, and the settings are the library's defaults.

void PngFail(png_structp png, png_const_charp why) {
    std::snprintf(static_cast<char*>(png_get_error_ptr(png)), kMessageBytes, "%s", why);
    png_longjmp(png, 1);
}

void PngQuiet(png_structp, png_const_charp) {}

// Writes the ARGB8888 `surface` to `out`, or returns false with `message` set. Only trivially
// destructible locals live here: an error in the library leaves through longjmp.
bool WritePngRows(std::FILE* out, const SDL_Surface* surface, char* message) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, message, PngFail, PngQuiet);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        std::snprintf(message, kMessageBytes, "no memory for the PNG writer");
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, static_cast<png_uint_32>(surface->w),
                 static_cast<png_uint_32>(surface->h), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    if (kLittleEndian)
        png_set_bgr(png);  // B, G, R, A in memory
    else
        png_set_swap_alpha(png);  // A, R, G, B in memory
    for (int y = 0; y < surface->h; ++y) {
        png_write_row(png, static_cast<png_const_bytep>(surface->pixels) +
                               static_cast<std::ptrdiff_t>(y) * surface->pitch);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

DecodedPicture DecodePicture(std::string_view bytes) {
    switch (KindOf(bytes)) {
        case Kind::Png:
            return DecodePng(bytes);
        case Kind::Jpeg:
            return DecodeJpeg({nullptr, reinterpret_cast<const unsigned char*>(bytes.data()),
                               static_cast<unsigned long>(bytes.size())});
        case Kind::Other:
            break;
    }
    return Failed(kNotAPicture);
}

DecodedPicture DecodePictureFile(const std::filesystem::path& file) {
    std::unique_ptr<std::FILE, decltype(&std::fclose)> in(std::fopen(file.c_str(), "rb"),
                                                          &std::fclose);
    if (!in)
        return Failed(std::string("cannot be opened: ") + std::strerror(errno));
    char head[8] = {};
    const std::size_t read = std::fread(head, 1, sizeof head, in.get());
    if (std::fseek(in.get(), 0, SEEK_SET) != 0)
        return Failed(std::string("cannot be read: ") + std::strerror(errno));
    switch (KindOf(std::string_view(head, read))) {
        case Kind::Png:
            return DecodePng(in.get());
        case Kind::Jpeg:
            return DecodeJpeg({in.get(), nullptr, 0});
        case Kind::Other:
            break;
    }
    if (std::ferror(in.get()))
        return Failed("cannot be read");
    return Failed(kNotAPicture);
}

std::string SavePng(SDL_Surface* surface, const std::filesystem::path& file) {
    if (surface == nullptr)
        return "no picture to save";
    SurfacePtr converted;
    const SDL_Surface* argb = surface;
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        converted.reset(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0));
        if (!converted)
            return std::string("cannot convert the picture: ") + SDL_GetError();
        argb = converted.get();
    }
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (out == nullptr)
        return std::string("cannot be created: ") + std::strerror(errno);
    const bool locked = SDL_MUSTLOCK(surface) && converted == nullptr;
    if (locked && SDL_LockSurface(surface) != 0) {
        std::fclose(out);
        return std::string("cannot lock the picture: ") + SDL_GetError();
    }
    char message[kMessageBytes] = {};
    bool written = WritePngRows(out, argb, message);
    if (locked)
        SDL_UnlockSurface(surface);
    if (std::fclose(out) != 0 && written) {
        written = false;
        std::snprintf(message, sizeof message, "%s", std::strerror(errno));
    }
    if (written)
        return {};
    // A half-written file would read as a damaged picture later: it goes.
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    return std::string("PNG: ") + message;
}

}  // namespace engine
