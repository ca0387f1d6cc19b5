// Fonts for text: a primary sans face found by fontconfig, fallback faces for the scripts it
// lacks, measuring, and a bounded cache of rendered text lines. UI thread only (fontconfig's
// first search runs on a thread of its own, see the constructor).
#pragma once

#include <cstddef>
#include <cstdint>
#include <future>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/ui/draw/geometry.h"
#include "engine/ui/draw/texture.h"

typedef struct _TTF_Font TTF_Font;
typedef struct _FcConfig FcConfig;

namespace engine {

class MappedFile;

class TextLayout;

enum class FontWeight { Regular, Bold };

// The base direction of paragraphs. Auto takes it from each paragraph's first strong character
// (Unicode rule P2); the app sets RightToLeft while a right-to-left locale is selected, so that a
// paragraph that opens with a Latin word still reads and aligns right to left.
enum class TextDirection { Auto, LeftToRight, RightToLeft };

// The direction a run is shaped in. Right to left reverses the run's glyphs and mirrors
// characters such as brackets and guillemets (Unicode rule L4), as HarfBuzz does for it.
enum class RunDirection { LeftToRight, RightToLeft };

// A stretch of text drawn with one face; `script` is an ISO 15924 tag packed big-endian ('Arab')
// that selects the shaper for complex scripts, or 0 for the default shaper.
struct FontRun {
    std::size_t begin = 0;
    std::size_t end = 0;
    int face = 0;
    std::uint32_t script = 0;
    RunDirection direction = RunDirection::LeftToRight;
};

struct FontMetrics {
    int ascent = 0;
    int descent = 0;  // below the baseline, positive
    int lineSkip = 0;
};

// One laid-out line rendered at one pixel size: its glyph coverage, one byte a pixel, row by
// row (`width` x `height`). `runX` and `runWidth` give each run's horizontal extent in pixels.
// The canvas keeps the line's last colouring in `tinted`, so a label of a steady colour is one
// plain blended blit per frame.
struct RenderedLine {
    std::vector<std::uint8_t> coverage;
    int width = 0;
    int height = 0;
    int ascent = 0;
    std::vector<int> runX;
    std::vector<int> runWidth;
    std::unique_ptr<Texture> tinted;
    Color tintColor;
    Color tintLinkColor;
};

class FontLibrary {
  public:
    // Bounds of the rendered-line cache; the least recently drawn lines go first.
    static constexpr std::size_t kMaxCachedLines = 1024;
    static constexpr std::size_t kMaxCachedBytes = 24u << 20;

    // Finds `primaryFamily` through fontconfig. Without any usable font, an error is logged and
    // text lays out with estimated metrics and draws nothing. Fontconfig reads its configuration
    // and caches on a thread of its own, which takes as long as the rest of the start; the first
    // call that needs a face waits for it.
    explicit FontLibrary(std::string primaryFamily = "Noto Sans");
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    bool HasPrimary() {
        ResolvePrimary();
        return primary[0] >= 0;
    }
    // The base direction of every later layout; layouts made before keep theirs (see IsFor).
    TextDirection Direction() const { return direction; }
    void SetDirection(TextDirection value) { direction = value; }
    // The text size the person chose (a phone's font scale setting): each label's font size is
    // multiplied by it, so every text grows and layouts sized to their text grow with it. It is
    // the one place the setting enters; set it before the first layout (a label lays out again
    // with a new value at its next layout). Kept within the range phones offer.
    static constexpr float kMinTextScale = 0.85f;
    static constexpr float kMaxTextScale = 2.0f;
    float TextScale() const { return textScale; }
    void SetTextScale(float value);
    // The font file of a face (tests and diagnostics).
    const std::string& FaceFile(int face);
    int PrimaryFace(FontWeight weight);

    // Splits one paragraph (no line breaks) into runs of one face each: the primary face where it
    // has the glyph, else a fallback face that has it. Spaces, digits and punctuation stay in the
    // run around them, so a phrase of a fallback script is shaped as a whole. A run of a
    // right-to-left script is marked right to left; the layout sets the final direction per level.
    void Segment(std::string_view text, FontWeight weight, std::vector<FontRun>& runs);
    // Width in pixels of `text` shaped with `run`'s face, script and direction at `pixelSize`
    // (the run's byte range is not used).
    int Measure(std::string_view text, const FontRun& run, int pixelSize);
    FontMetrics Metrics(int face, int pixelSize);

    // The line `lineIndex` of `layout` rendered at `pixelSize`, from the cache when it is there.
    // The result stays valid until the next call. Null for a line that renders no pixels.
    RenderedLine* Line(const TextLayout& layout, std::size_t lineIndex, int pixelSize);
    std::size_t CachedLineCount() const { return lru.size(); }
    std::size_t CachedLineBytes() const { return cachedBytes; }
    // How many lines have been rendered by SDL_ttf so far (cache misses; for tests).
    std::size_t RenderCount() const { return renderCount; }
    // How many bytes of text have been shaped to be measured so far (cache misses; tests check
    // that laying out grows with the text, not faster).
    std::size_t MeasuredBytes() const { return measuredBytes; }

  private:
    TextDirection direction = TextDirection::Auto;
    float textScale = 1.0f;
    // One SDL_ttf font per face, set to the size, script and direction of each use in turn: a
    // face opened again per size would run FreeType's and HarfBuzz's set-up of the face again
    // (half a millisecond each), where a new size costs nothing until a glyph is drawn at it.
    struct Face {
        std::string file;
        int index = 0;
        TTF_Font* font = nullptr;
        int pixelSize = 0;
        std::uint32_t script = 0;
        bool rightToLeft = false;
    };
    struct Candidate {
        std::string file;
        int index = 0;
        int tier = 0;  // 0: the primary's family group, 1: other Noto families, 2: the rest
        void* charset = nullptr;  // FcCharSet*, owned by `sorted`
    };
    struct CachedLine {
        int pixelSize = 0;
        std::string key;
        RenderedLine line;
        std::size_t bytes = 0;
    };
    using LruList = std::list<CachedLine>;

    // The primary faces' files per weight, as fontconfig's search found them.
    struct PrimaryFiles {
        bool ready = false;
        std::string file[2];
        int index[2] = {0, 0};
        std::string matchedFamily;
        // Found in the standard folders (else by the system's whole configuration).
        bool inFolders = false;
    };
    static PrimaryFiles FindPrimaryFiles(const std::string& family);
    // The primary faces as `config` (null: the system's whole configuration) matches them.
    static PrimaryFiles MatchPrimary(FcConfig* config, const std::string& family);
    // Opens the faces the search found, once, waiting for it first.
    void ResolvePrimary();
    int FaceFor(const std::string& file, int index);
    TTF_Font* OpenFont(const std::string& file, int pixelSize, int index);
    bool Provides(int face, char32_t cp) const;
    int FallbackFor(char32_t cp, FontWeight weight);
    // Adds the fonts `config` (null: the system's whole configuration) sorts for `weight` to its
    // candidates.
    void LoadCandidates(FontWeight weight, FcConfig* config);
    // The first face of the candidates, tier by tier, that has `cp`; -1 when none has.
    int ChooseFallback(char32_t cp, int weightIndex);
    // The face's font set to `pixelSize`, `script` and `runDirection`, until the next call.
    TTF_Font* Sized(int face, int pixelSize, std::uint32_t script, RunDirection runDirection);
    std::unique_ptr<RenderedLine> Render(const TextLayout& layout, std::size_t lineIndex,
                                         int pixelSize);

    std::string primaryFamily;
    int primary[2] = {-1, -1};
    std::future<PrimaryFiles> primarySearch;
    std::vector<Face> faces;
    std::unordered_map<std::string, int> measureCache;
    // Each font file's bytes, which every TTF_Font of its faces reads from (freed after them).
    std::unordered_map<std::string, std::shared_ptr<const MappedFile>> fileBytes;
    // Fallback search: the fonts of the standard folders first (the configuration the primary
    // faces were found by), those of the system's whole configuration only for a character none
    // of them has; sorted by fontconfig per weight, and the answer per code point.
    bool primaryInFolders = false;
    FcConfig* folders = nullptr;  // made at the first fallback search
    std::vector<void*> sorted;    // FcFontSet*
    std::vector<Candidate> candidates[2];
    bool candidatesLoaded[2] = {false, false};
    bool wholeLoaded[2] = {false, false};
    std::unordered_map<char32_t, int> fallback[2];

    LruList lru;
    std::unordered_map<int, std::unordered_map<std::string, LruList::iterator>> lineIndex;
    std::size_t cachedBytes = 0;
    std::size_t renderCount = 0;
    std::size_t measuredBytes = 0;
    bool ttfReady = false;
};

}  // namespace engine
