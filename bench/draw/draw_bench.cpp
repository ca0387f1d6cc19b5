// A page-like frame drawn headless and read back: the cost of one frame's drawing step.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/ui/draw/canvas.h"
#include "engine/ui/draw/picture_file.h"
#include "engine/ui/draw/text_layout.h"
#include "engine/ui/draw/texture_cache.h"

namespace {

using namespace engine;

// Pictures written once per run: opaque screenshots and icons with transparent corners.
std::filesystem::path MakeAssets() {
    // The folder name is fixed, so a later run writes the same six file names again instead of
    // piling up new folders.
    const auto folder = std::filesystem::temp_directory_path() / "modshelf-draw-bench";
    std::filesystem::create_directories(folder);
    for (int i = 0; i < 6; ++i) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < 256; ++y) {
            // The pitch counts bytes, so the row offset is added to a byte pointer before the cast
            // to 32-bit pixels.
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < 256; ++x) {
                // Odd-numbered pictures keep a disc of radius 120 around (128, 128). Pixel (0, 0)
                // gives 32768, above 14400, and is transparent; (128, 8) gives exactly 14400 and
                // stays opaque.
                const bool corner =
                    i % 2 == 1 && ((x - 128) * (x - 128) + (y - 128) * (y - 128) > 120 * 120);
                row[x] = corner
                             ? 0u
                             : SDL_MapRGBA(s->format, static_cast<Uint8>(x), static_cast<Uint8>(y),
                                           static_cast<Uint8>(40 * i), 255);
            }
        }
        // BuildPage asks the texture cache for these same names, pic0.png to pic5.png, so the two
        // places must change together.
        SavePng(s, folder / ("pic" + std::to_string(i) + ".png"));
        SDL_FreeSurface(s);
    }
    return folder;
}

// Two pairs of parallel vectors: a label or image and its position or rectangle share an index.
// The images are pointers to textures obtained from the cache, so the cache must outlive the page.
struct Page {
    std::vector<TextLayout> labels;
    std::vector<Point> labelPositions;
    std::vector<const Texture*> images;
    std::vector<Rect> imageRects;
};

// Does the text layout and texture lookups once, ahead of the timed loops, so that DrawPage has
// only finished layouts and pointers to work with. The mix of styles, lengths and sizes follows
// from the index alone, which keeps the page identical between runs.
Page BuildPage(FontLibrary& fonts, TextureCache& textures) {
    Page page;
    const char* titles[] = {"More Furniture",  "Dragons",    "Realistic Sky", "Guns Pack",
                            "Cars and Trucks", "Тёмный лес", "Pixel Pets",    "Castle Builder"};
    for (int i = 0; i < 40; ++i) {
        TextStyle style;
        style.fontSize = i % 4 == 0 ? 30.0f : 22.0f;
        style.weight = i % 4 == 0 ? FontWeight::Bold : FontWeight::Regular;
        style.horizontal = i % 3 == 0 ? HorizontalAlign::Center : HorizontalAlign::Left;
        std::string text = titles[i % 8];
        // Labels 1, 6, 11 and so on up to 36 get the long text with link markup; the others stay
        // short titles.
        if (i % 5 == 1) {
            text += ": adds new blocks, mobs and <link=\"help\">items</link> to the world";
        }
        // The width of 240 matches the mask that DrawPage pushes around each label.
        page.labels.emplace_back(fonts, text, style, Size{240.0f, 0.0f});
        // Two columns, with 54 units between neighbours in one column. Labels 38 and 39 start at y
        // 1116 and 1143, below the scroll view's end at 1112, so they enter it only once the page
        // scrolls.
        page.labelPositions.push_back(Point{i % 2 == 0 ? 20.0f : 280.0f, 90.0f + 27.0f * i});
    }
    for (int i = 0; i < 30; ++i) {
        page.images.push_back(&textures.Get("pic" + std::to_string(i % 6) + ".png"));
        const float size = i % 3 == 0 ? 150.0f : 96.0f;
        // Five columns and six rows, the row coming from integer division: image 24 is in column
        // 4, row 4, at (436, 720). At 150 wide it runs past the 540 edge and also overlaps the 104
        // column step, so clipping and overdraw are both exercised.
        page.imageRects.push_back(
            Rect{20.0f + (i % 5) * 104.0f, 80.0f + (i / 5) * 160.0f, size, size});
    }
    return page;
}

// Draws back to front, so the order of calls decides what covers what. Scrolling only shifts
// copies of the stored positions; the page itself stays const and no label is laid out again.
void DrawPage(Canvas& canvas, const Page& page, float scroll) {
    canvas.BeginFrame(Color{24, 26, 32, 255});
    canvas.FillRect(Rect{0, 0, 540, 72}, Color{50, 120, 60, 255});
    canvas.PushClip(Rect{0, 72, 540, 1040});  // the scroll view
    for (std::size_t i = 0; i < page.images.size(); ++i) {
        Rect r = page.imageRects[i];
        r.y -= scroll;
        // The translucent border adds 4 units on each side, so a 96-unit image gets a 104-unit
        // frame.
        canvas.FillRect(Rect{r.x - 4, r.y - 4, r.w + 8, r.h + 8}, Color{255, 255, 255, 40});
        canvas.DrawImage(*page.images[i], r,
                         i % 7 == 0 ? Color{255, 255, 255, 160} : Color::White());
    }
    for (std::size_t i = 0; i < page.labels.size(); ++i) {
        Point p = page.labelPositions[i];
        p.y -= scroll;
        canvas.PushClip(Rect{p.x, p.y, 240, 80});  // each label's own mask
        canvas.DrawText(page.labels[i], p, Color{240, 240, 240, 255}, Color{120, 200, 255, 255});
        canvas.PopClip();
    }
    // The scroll clip ends at 72 + 1040 = 1112, just where the banner begins, so it must be popped
    // first or the banner would be cut away.
    canvas.PopClip();
    canvas.FillRect(Rect{0, 1112, 540, 88}, Color{0, 0, 0, 200});  // the banner strip
}

// Copies row by row because the surface's pitch may be larger than its width times 4; the result
// is tightly packed. The vector keeps its size between frames, so only the first call allocates.
void ReadBack(Canvas& canvas, std::vector<Uint32>& pixels) {
    const SDL_Surface* frame = canvas.Surface();
    pixels.resize(static_cast<std::size_t>(frame->w) * frame->h);
    for (int y = 0; y < frame->h; ++y) {
        std::memcpy(pixels.data() + static_cast<std::size_t>(y) * frame->w,
                    static_cast<const Uint8*>(frame->pixels) + y * frame->pitch,
                    static_cast<std::size_t>(frame->w) * 4);
    }
}

// The page is built in the same coordinates whatever the output size, so the callers differ only
// in the pixels produced. Fonts and textures are declared before the page and therefore destroyed
// after it.
void Frame(benchmark::State& state, PixelSize output) {
    log::SetConsoleEnabled(false);
    FontLibrary fonts;
    TextureCache textures(MakeAssets());
    Canvas canvas(Canvas::kDefaultReference, output);
    const Page page = BuildPage(fonts, textures);
    std::vector<Uint32> pixels;
    DrawPage(canvas, page, 0.0f);  // warm the caches: a static page after its first frame
    for (auto _ : state) {
        DrawPage(canvas, page, 0.0f);
        ReadBack(canvas, pixels);
        benchmark::DoNotOptimize(pixels.data());
    }
}

void BM_HeadlessFrame540x1200(benchmark::State& state) {
    Frame(state, PixelSize{540, 1200});
}
// 405x900 is three quarters of 540x1200 in each direction, so about 56% of the pixels.
void BM_WindowFrame405x900(benchmark::State& state) {
    Frame(state, PixelSize{405, 900});
}

// A scrolling page: positions change every frame, texts stay the same (still no font work).
void BM_ScrollingFrame540x1200(benchmark::State& state) {
    log::SetConsoleEnabled(false);
    FontLibrary fonts;
    TextureCache textures(MakeAssets());
    Canvas canvas;
    const Page page = BuildPage(fonts, textures);
    std::vector<Uint32> pixels;
    float scroll = 0.0f;
    for (auto _ : state) {
        // Offsets climb in steps of 3.5 up to 203, the first value above 200, then restart at 0: a
        // cycle of 59 frames.
        scroll = scroll > 200.0f ? 0.0f : scroll + 3.5f;
        DrawPage(canvas, page, scroll);
        ReadBack(canvas, pixels);
        benchmark::DoNotOptimize(pixels.data());
    }
}

// Laying out a description paragraph (done when a text changes, not every frame).
void BM_LayoutParagraph(benchmark::State& state) {
    FontLibrary fonts;
    std::string text;
    for (int i = 0; i < 12; ++i) {
        text += "This add-on brings new creatures, blocks and tools into your worlds. ";
    }
    TextStyle style;
    style.fontSize = 24.0f;
    for (auto _ : state) {
        // The layout is constructed inside the loop, so every iteration lays the text out anew,
        // while the font library persists across iterations.
        TextLayout layout(fonts, text, style, Size{500.0f, 0.0f});
        benchmark::DoNotOptimize(layout.PreferredSize());
    }
}

// About 300 kB of one description that a broken catalog might hold: words wrapped by direction
// marks, piles of combining marks and words far wider than a line. Its layout must stay within
// a frame budget's order of magnitude, not seconds.
void BM_LayoutPathologicalParagraph(benchmark::State& state) {
    FontLibrary fonts;
    std::string text;
    // The size is counted in bytes, not characters: each combining mark below takes two in UTF-8,
    // so the 40 add 80. The running number makes every word different.
    for (int i = 0; text.size() < 300000; ++i) {
        text += "word" + std::to_string(i) +
                "\u200f\u0301\u0301\u0301 \u200e\u0645\u0631\u062d\u0628\u0627\u064b\u200f ";
        for (int k = 0; k < 40; ++k) {
            text += "\u0300";
        }
        text += std::string(30, 'z') + " ";
    }
    TextStyle style;
    style.fontSize = 24.0f;
    for (auto _ : state) {
        TextLayout layout(fonts, text, style, Size{492.0f, 0.0f});
        benchmark::DoNotOptimize(layout.PreferredSize());
    }
}

// The catalog's own pictures (screenshots and cards, 8-bit RGB and RGBA PNGs) decoded into the
// ARGB8888 surfaces the picture cache draws, one pass over all of them per iteration.
void BM_DecodeModPictures(benchmark::State& state) {
    // The file list is collected before the loop, so walking the directory is not timed.
    std::vector<std::filesystem::path> files;
    for (const auto& entry :
         std::filesystem::directory_iterator(MODSHELF_SOURCE_DIR "/assets/pictures/mods")) {
        if (entry.path().extension() == ".png")
            files.push_back(entry.path());
    }
    std::int64_t pixels = 0;
    for (auto _ : state) {
        for (const auto& file : files) {
            DecodedPicture decoded = DecodePictureFile(file);
            // One picture that fails to decode ends the benchmark with its error, before any
            // counter is set.
            if (decoded.surface == nullptr) {
                state.SkipWithError(decoded.error.c_str());
                return;
            }
            // Widening the width first makes the product 64-bit. The sum runs over all iterations,
            // as the rate counter below divides it by the elapsed time.
            pixels += std::int64_t{decoded.surface->w} * decoded.surface->h;
        }
    }
    state.counters["pictures"] = static_cast<double>(files.size());
    state.counters["Mpixel/s"] =
        benchmark::Counter(static_cast<double>(pixels) / 1e6, benchmark::Counter::kIsRate);
}

BENCHMARK(BM_HeadlessFrame540x1200)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_WindowFrame405x900)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ScrollingFrame540x1200)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_DecodeModPictures)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_LayoutParagraph)->Unit(benchmark::kMicrosecond);
// A fixed count of three keeps this slow case from being repeated until the library's minimum time
// is reached.
BENCHMARK(BM_LayoutPathologicalParagraph)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

// This defines main, so it has to stand outside the anonymous namespace.
BENCHMARK_MAIN();
