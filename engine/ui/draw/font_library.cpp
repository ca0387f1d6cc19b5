#include "engine/ui/draw/font_library.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstring>

#include "engine/log/log.h"
#include "engine/storage/mapped_file.h"
#include "engine/ui/draw/text_layout.h"
#include "engine/ui/draw/utf8.h"

namespace engine {

namespace {

// A face opens at this size and takes each size asked for as it is asked: which glyphs it has
// does not depend on it.
constexpr int kOpeningSize = 16;

constexpr std::uint32_t Tag(const char (&s)[5]) {
    return (static_cast<std::uint32_t>(s[0]) << 24) | (static_cast<std::uint32_t>(s[1]) << 16) |
           (static_cast<std::uint32_t>(s[2]) << 8) | static_cast<std::uint32_t>(s[3]);
}

struct ScriptRange {
    char32_t first;
    char32_t last;
    std::uint32_t tag;
};

// Scripts whose shaping differs from the default (joining, reordering, right to left). Text in the
// primary face (Latin, Cyrillic, Greek) needs no script and uses the default shaper.
constexpr ScriptRange kScripts[] = {
    {0x0530, 0x058F, Tag("Armn")}, {0x0590, 0x05FF, Tag("Hebr")}, {0x0600, 0x06FF, Tag("Arab")},
    {0x0700, 0x074F, Tag("Syrc")}, {0x0750, 0x077F, Tag("Arab")}, {0x0780, 0x07BF, Tag("Thaa")},
    {0x08A0, 0x08FF, Tag("Arab")}, {0x0900, 0x097F, Tag("Deva")}, {0x0980, 0x09FF, Tag("Beng")},
    {0x0A00, 0x0A7F, Tag("Guru")}, {0x0A80, 0x0AFF, Tag("Gujr")}, {0x0B00, 0x0B7F, Tag("Orya")},
    {0x0B80, 0x0BFF, Tag("Taml")}, {0x0C00, 0x0C7F, Tag("Telu")}, {0x0C80, 0x0CFF, Tag("Knda")},
    {0x0D00, 0x0D7F, Tag("Mlym")}, {0x0D80, 0x0DFF, Tag("Sinh")}, {0x0E00, 0x0E7F, Tag("Thai")},
    {0x0E80, 0x0EFF, Tag("Laoo")}, {0x0F00, 0x0FFF, Tag("Tibt")}, {0x1000, 0x109F, Tag("Mymr")},
    {0x10A0, 0x10FF, Tag("Geor")}, {0x1100, 0x11FF, Tag("Hang")}, {0x1200, 0x139F, Tag("Ethi")},
    {0x1780, 0x17FF, Tag("Khmr")}, {0x3040, 0x309F, Tag("Hira")}, {0x30A0, 0x30FF, Tag("Kana")},
    {0x4E00, 0x9FFF, Tag("Hani")}, {0xAC00, 0xD7AF, Tag("Hang")}, {0xFB1D, 0xFB4F, Tag("Hebr")},
    {0xFB50, 0xFDFF, Tag("Arab")}, {0xFE70, 0xFEFF, Tag("Arab")},
};

std::uint32_t ScriptOf(char32_t cp) {
    for (const ScriptRange& r : kScripts) {
        if (cp >= r.first && cp <= r.last) {
            return r.tag;
        }
    }
    return 0;
}

bool IsRightToLeft(std::uint32_t script) {
    return script == Tag("Arab") || script == Tag("Hebr") || script == Tag("Syrc") ||
           script == Tag("Thaa");
}

RunDirection DirectionOf(std::uint32_t script) {
    return IsRightToLeft(script) ? RunDirection::RightToLeft : RunDirection::LeftToRight;
}

// Measured widths are cached for layouts that are rebuilt with the same words; a long stretch
// is measured once (a paragraph without spaces) and would only fill the cache.
constexpr std::size_t kMaxCachedMeasureBytes = 256;

// Characters shared by every script: they join the run they sit in.
bool IsNeutral(char32_t cp) {
    if (cp < 0x80) {
        return std::isalpha(static_cast<int>(cp)) == 0;
    }
    return (cp >= 0x00A0 && cp <= 0x00BF) || (cp >= 0x2000 && cp <= 0x206F) ||
           (cp >= 0x3000 && cp <= 0x303F);
}

// Combining marks, joiners and variation selectors belong to the character before them.
bool IsInherited(char32_t cp) {
    return (cp >= 0x0300 && cp <= 0x036F) || (cp >= 0x1AB0 && cp <= 0x1AFF) ||
           (cp >= 0x20D0 && cp <= 0x20FF) || cp == 0x200C || cp == 0x200D ||
           (cp >= 0xFE00 && cp <= 0xFE0F);
}

std::string ToLower(std::string s) {
    for (char& c : s) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return s;
}

// Fontconfig's own default font folders and cache folders, as its stock fonts.conf names them.
constexpr const char* kFontFolders = R"(<fontconfig>
  <dir>/usr/share/fonts</dir>
  <dir>/usr/local/share/fonts</dir>
  <dir prefix="xdg">fonts</dir>
  <dir>~/.fonts</dir>
  <cachedir>/var/cache/fontconfig</cachedir>
  <cachedir prefix="xdg">fontconfig</cachedir>
  <cachedir>~/.fontconfig</cachedir>
</fontconfig>)";

// A configuration of the standard font folders alone, or null when fontconfig cannot make it.
FcConfig* StandardFolders() {
    FcConfig* config = FcConfigCreate();
    if (config == nullptr)
        return nullptr;
    if (FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kFontFolders),
                                       FcFalse) == FcTrue &&
        FcConfigBuildFonts(config) == FcTrue)
        return config;
    FcConfigDestroy(config);
    return nullptr;
}

// A pattern for `family` at `weight`, completed by `config` (null: the system's whole one).
FcPattern* MakePattern(const std::string& family, FontWeight weight, FcConfig* config) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT,
                        weight == FontWeight::Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    return pattern;
}

std::string StringOf(FcPattern* p, const char* object) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(p, object, 0, &value) == FcResultMatch && value != nullptr) {
        return reinterpret_cast<const char*>(value);
    }
    return {};
}

int WeightIndex(FontWeight w) {
    return w == FontWeight::Bold ? 1 : 0;
}

// Copies SDL_ttf's shaded picture of a run (8 bits a pixel, each pixel's value its glyph
// coverage) into `line`'s coverage at (x, y); what falls outside the line is left out.
void CopyCoverage(const SDL_Surface* run, RenderedLine& line, int x, int y) {
    const int x0 = std::max(0, x);
    const int x1 = std::min(line.width, x + run->w);
    if (x1 <= x0)
        return;
    for (int row = std::max(0, -y); row < run->h && y + row < line.height; ++row) {
        const auto* from = static_cast<const std::uint8_t*>(run->pixels) +
                           static_cast<std::ptrdiff_t>(row) * run->pitch + (x0 - x);
        std::uint8_t* to =
            line.coverage.data() + static_cast<std::ptrdiff_t>(y + row) * line.width + x0;
        std::memcpy(to, from, static_cast<std::size_t>(x1 - x0));
    }
}

// Fontconfig's state is process-wide: it is released when the last library goes (UI thread
// only). Left to the exit, parts of its configuration show as leaks to a leak checker.
int liveLibraries = 0;

}  // namespace

FontLibrary::FontLibrary(std::string family) : primaryFamily(std::move(family)) {
    if (TTF_Init() != 0) {
        log::Error(std::string("text: SDL_ttf cannot start: ") + TTF_GetError());
        return;
    }
    ttfReady = true;
    ++liveLibraries;
    primarySearch = std::async(std::launch::async, FindPrimaryFiles, primaryFamily);
}

FontLibrary::PrimaryFiles FontLibrary::MatchPrimary(FcConfig* config, const std::string& family) {
    PrimaryFiles found;
    found.ready = true;
    for (FontWeight weight : {FontWeight::Regular, FontWeight::Bold}) {
        FcPattern* pattern = MakePattern(family, weight, config);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(config, pattern, &result);
        FcPatternDestroy(pattern);
        if (match == nullptr) {
            continue;
        }
        const int w = WeightIndex(weight);
        found.file[w] = StringOf(match, FC_FILE);
        FcPatternGetInteger(match, FC_INDEX, 0, &found.index[w]);
        if (weight == FontWeight::Regular)
            found.matchedFamily = StringOf(match, FC_FAMILY);
        FcPatternDestroy(match);
    }
    return found;
}

FontLibrary::PrimaryFiles FontLibrary::FindPrimaryFiles(const std::string& family) {
    // The family is looked for in the standard font folders first, by a configuration that
    // names only them: a millisecond, where the system's whole configuration (some thirty files
    // of aliases and rules) takes four or five to read. That one is read only when the family is
    // not there, and for a character the standard folders' fonts lack (see FallbackFor).
    if (FcConfig* folders = StandardFolders()) {
        PrimaryFiles found = MatchPrimary(folders, family);
        FcConfigDestroy(folders);
        if (!found.file[0].empty() && !found.file[1].empty() &&
            ToLower(found.matchedFamily) == ToLower(family)) {
            found.inFolders = true;
            return found;
        }
    }
    if (FcInit() == FcFalse)
        return {};
    return MatchPrimary(nullptr, family);
}

void FontLibrary::ResolvePrimary() {
    if (!primarySearch.valid())
        return;
    const PrimaryFiles found = primarySearch.get();
    primaryInFolders = found.inFolders;
    if (!found.ready) {
        log::Error("text: fontconfig cannot start; text is not drawn");
        return;
    }
    if (!found.file[0].empty() && ToLower(found.matchedFamily) != ToLower(primaryFamily)) {
        log::Warning("text: font \"" + primaryFamily + "\" is not installed; using \"" +
                     found.matchedFamily + "\"");
    }
    for (int w = 0; w < 2; ++w) {
        if (!found.file[w].empty())
            primary[w] = FaceFor(found.file[w], found.index[w]);
    }
    if (primary[0] < 0) {
        primary[0] = primary[1];
    }
    if (primary[1] < 0) {
        primary[1] = primary[0];
    }
    if (primary[0] < 0) {
        log::Error("text: no font found for \"" + primaryFamily + "\"; text is not drawn");
    }
}

FontLibrary::~FontLibrary() {
    // Fontconfig is released below only once its search has ended.
    if (primarySearch.valid())
        primarySearch.wait();
    lru.clear();
    lineIndex.clear();
    for (Face& face : faces) {
        TTF_CloseFont(face.font);
    }
    for (void* set : sorted) {
        FcFontSetDestroy(static_cast<FcFontSet*>(set));
    }
    if (folders != nullptr)
        FcConfigDestroy(folders);
    if (ttfReady) {
        TTF_Quit();
        if (--liveLibraries == 0)
            FcFini();
    }
}

void FontLibrary::SetTextScale(float value) {
    textScale = std::isfinite(value) ? std::clamp(value, kMinTextScale, kMaxTextScale) : 1.0f;
}

const std::string& FontLibrary::FaceFile(int face) {
    static const std::string none;
    ResolvePrimary();
    return face >= 0 && face < static_cast<int>(faces.size()) ? faces[face].file : none;
}

int FontLibrary::PrimaryFace(FontWeight weight) {
    ResolvePrimary();
    return primary[WeightIndex(weight)];
}

TTF_Font* FontLibrary::OpenFont(const std::string& file, int pixelSize, int index) {
    auto& mapped = fileBytes[file];
    if (mapped == nullptr) {
        // Mapped once, not read: the faces of one file (a collection holds several) read the
        // same bytes, FreeType reads them without a seek or a read call, and the tables and
        // glyphs never drawn are never paged in.
        std::string error;
        mapped = MappedFile::Open(file, error, INT_MAX);
        if (mapped == nullptr || mapped->Size() == 0) {
            SDL_SetError("%s", mapped == nullptr ? error.c_str() : "the file is empty");
            fileBytes.erase(file);
            return nullptr;
        }
    }
    SDL_RWops* memory = SDL_RWFromConstMem(mapped->Data(), static_cast<int>(mapped->Size()));
    return memory != nullptr ? TTF_OpenFontIndexRW(memory, 1, pixelSize, static_cast<long>(index))
                             : nullptr;
}

int FontLibrary::FaceFor(const std::string& file, int index) {
    for (std::size_t i = 0; i < faces.size(); ++i) {
        if (faces[i].file == file && faces[i].index == index) {
            return faces[i].font != nullptr ? static_cast<int>(i) : -1;
        }
    }
    Face face{file, index, OpenFont(file, kOpeningSize, index)};
    if (face.font == nullptr) {
        log::Warning("text: cannot open font \"" + file + "\": " + TTF_GetError());
    } else {
        TTF_SetFontHinting(face.font, TTF_HINTING_LIGHT);
        face.pixelSize = kOpeningSize;
    }
    faces.push_back(face);
    return face.font != nullptr ? static_cast<int>(faces.size()) - 1 : -1;
}

bool FontLibrary::Provides(int face, char32_t cp) const {
    return face >= 0 && TTF_GlyphIsProvided32(faces[face].font, cp) != 0;
}

void FontLibrary::LoadCandidates(FontWeight weight, FcConfig* config) {
    const int w = WeightIndex(weight);
    FcPattern* pattern = MakePattern(primaryFamily, weight, config);
    FcResult result = FcResultNoMatch;
    FcFontSet* set = FcFontSort(config, pattern, FcFalse, nullptr, &result);
    FcPatternDestroy(pattern);
    if (set == nullptr) {
        return;
    }
    sorted.push_back(set);
    const std::string primaryLower = ToLower(primaryFamily);
    for (int i = 0; i < set->nfont; ++i) {
        FcPattern* font = set->fonts[i];
        FcBool scalable = FcFalse;
        FcBool color = FcFalse;
        FcPatternGetBool(font, FC_SCALABLE, 0, &scalable);
        FcPatternGetBool(font, FC_COLOR, 0, &color);
        const std::string format = StringOf(font, FC_FONTFORMAT);
        // Colour bitmap fonts and Type 1 fonts do not scale cleanly through SDL_ttf.
        if (scalable == FcFalse || color == FcTrue || (format != "TrueType" && format != "CFF")) {
            continue;
        }
        FcCharSet* charset = nullptr;
        if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch) {
            continue;
        }
        Candidate c;
        c.file = StringOf(font, FC_FILE);
        FcPatternGetInteger(font, FC_INDEX, 0, &c.index);
        const std::string family = ToLower(StringOf(font, FC_FAMILY));
        c.tier = family.rfind(primaryLower, 0) == 0 ? 0 : family.rfind("noto", 0) == 0 ? 1 : 2;
        c.charset = charset;
        candidates[w].push_back(std::move(c));
    }
}

int FontLibrary::FallbackFor(char32_t cp, FontWeight weight) {
    const int w = WeightIndex(weight);
    if (auto found = fallback[w].find(cp); found != fallback[w].end()) {
        return found->second;
    }
    if (!candidatesLoaded[w]) {
        candidatesLoaded[w] = true;
        if (primaryInFolders && folders == nullptr)
            folders = StandardFolders();
        LoadCandidates(weight, folders);
        wholeLoaded[w] = folders == nullptr;
    }
    int chosen = ChooseFallback(cp, w);
    // The system's whole configuration (four or five milliseconds to read, the first time) adds
    // the fonts of its other folders and the order of its rules, for a character the fonts of
    // the standard folders lack.
    if (chosen < 0 && !wholeLoaded[w]) {
        wholeLoaded[w] = true;
        LoadCandidates(weight, nullptr);
        chosen = ChooseFallback(cp, w);
    }
    fallback[w][cp] = chosen;
    return chosen;
}

int FontLibrary::ChooseFallback(char32_t cp, int w) {
    for (int tier = 0; tier < 3; ++tier) {
        for (const Candidate& c : candidates[w]) {
            if (c.tier != tier || !FcCharSetHasChar(static_cast<FcCharSet*>(c.charset), cp)) {
                continue;
            }
            const int face = FaceFor(c.file, c.index);
            if (Provides(face, cp)) {
                return face;
            }
        }
    }
    return -1;
}

void FontLibrary::Segment(std::string_view text, FontWeight weight, std::vector<FontRun>& runs) {
    ResolvePrimary();
    runs.clear();
    const int main = primary[WeightIndex(weight)];
    int current = -1;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        const char32_t cp = utf8::Next(text, pos);
        int face = main;
        if (current >= 0 && (IsInherited(cp) || (IsNeutral(cp) && Provides(current, cp)))) {
            face = current;
        } else if (Provides(main, cp)) {
            face = main;
        } else if (current >= 0 && Provides(current, cp)) {
            face = current;
        } else if (const int other = FallbackFor(cp, weight); other >= 0) {
            face = other;
        }
        // A script is set only for fallback runs, from their first character of a known script.
        const std::uint32_t script = face != main ? ScriptOf(cp) : 0;
        if (runs.empty() || face != runs.back().face) {
            runs.push_back(FontRun{start, pos, face, script, DirectionOf(script)});
        } else {
            runs.back().end = pos;
            if (runs.back().script == 0) {
                runs.back().script = script;
                runs.back().direction = DirectionOf(script);
            }
        }
        current = face;
    }
    // Spaces and punctuation at the end of a fallback run belong to the primary text after it: a
    // right-to-left run would otherwise draw its trailing ", " at its left end.
    for (std::size_t i = 0; i < runs.size(); ++i) {
        FontRun& run = runs[i];
        if (run.face == main || main < 0 || (i + 1 < runs.size() && runs[i + 1].face != main)) {
            continue;
        }
        std::size_t cut = run.end;
        while (cut > run.begin) {
            const auto c = static_cast<unsigned char>(text[cut - 1]);
            if (c >= 0x80 || std::isalpha(c) != 0 || !Provides(main, c)) {
                break;
            }
            --cut;
        }
        if (cut == run.end || cut == run.begin) {
            continue;
        }
        if (i + 1 < runs.size()) {
            runs[i + 1].begin = cut;
        } else {
            runs.push_back(FontRun{cut, run.end, main, 0});
        }
        runs[i].end = cut;
    }
}

TTF_Font* FontLibrary::Sized(int face, int pixelSize, std::uint32_t script,
                             RunDirection runDirection) {
    ResolvePrimary();
    if (face < 0 || faces[face].font == nullptr) {
        return nullptr;
    }
    Face& f = faces[face];
    if (f.pixelSize != pixelSize) {
        if (TTF_SetFontSize(f.font, pixelSize) != 0) {
            log::Warning("text: cannot size font \"" + f.file + "\" at " +
                         std::to_string(pixelSize) + " px: " + TTF_GetError());
            f.pixelSize = 0;
            return nullptr;
        }
        f.pixelSize = pixelSize;
    }
    if (f.script != script) {
        // "Zzzz" (unknown) is SDL_ttf's own default: HarfBuzz then takes the script from the text.
        const std::uint32_t tag = script != 0 ? script : Tag("Zzzz");
        const char name[5] = {static_cast<char>(tag >> 24), static_cast<char>(tag >> 16),
                              static_cast<char>(tag >> 8), static_cast<char>(tag), 0};
        TTF_SetFontScriptName(f.font, name);
        f.script = script;
    }
    const bool rightToLeft = runDirection == RunDirection::RightToLeft;
    if (f.rightToLeft != rightToLeft) {
        TTF_SetFontDirection(f.font, rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
        f.rightToLeft = rightToLeft;
    }
    return f.font;
}

int FontLibrary::Measure(std::string_view text, const FontRun& run, int pixelSize) {
    if (text.empty() || run.face < 0) {
        return 0;
    }
    const bool cached = text.size() <= kMaxCachedMeasureBytes;
    std::string key;
    if (cached) {
        key.assign(text);
        key.push_back('\0');
        key.append(std::to_string(run.face)).push_back(',');
        key.append(std::to_string(pixelSize)).push_back(',');
        key.append(std::to_string(run.script));
        key.push_back(run.direction == RunDirection::RightToLeft ? 'r' : 'l');
        if (auto found = measureCache.find(key); found != measureCache.end()) {
            return found->second;
        }
    }
    measuredBytes += text.size();
    int width = 0;
    if (TTF_Font* font = Sized(run.face, pixelSize, run.script, run.direction); font != nullptr) {
        const std::string owned(text);
        int height = 0;
        if (TTF_SizeUTF8(font, owned.c_str(), &width, &height) != 0) {
            width = 0;
        }
    }
    if (cached) {
        // The cache only saves shaping work when layouts are rebuilt; a plain bound keeps it
        // small.
        if (measureCache.size() > 65536) {
            measureCache.clear();
        }
        measureCache.emplace(std::move(key), width);
    }
    return width;
}

FontMetrics FontLibrary::Metrics(int face, int pixelSize) {
    FontMetrics m;
    if (TTF_Font* font = Sized(face, pixelSize, 0, RunDirection::LeftToRight); font != nullptr) {
        m.ascent = TTF_FontAscent(font);
        m.descent = -TTF_FontDescent(font);
        m.lineSkip = TTF_FontLineSkip(font);
        return m;
    }
    // Without a font, estimate Noto Sans's proportions so layouts keep sensible sizes.
    m.ascent = static_cast<int>(std::lround(pixelSize * 1.07));
    m.descent = static_cast<int>(std::lround(pixelSize * 0.29));
    m.lineSkip = m.ascent + m.descent;
    return m;
}

RenderedLine* FontLibrary::Line(const TextLayout& layout, std::size_t index, int pixelSize) {
    const TextLine& textLine = layout.Lines()[index];
    auto& bySize = lineIndex[pixelSize];
    if (auto found = bySize.find(textLine.cacheKey); found != bySize.end()) {
        lru.splice(lru.begin(), lru, found->second);
        RenderedLine& line = found->second->line;
        return line.width > 0 ? &line : nullptr;
    }
    std::unique_ptr<RenderedLine> rendered = Render(layout, index, pixelSize);
    ++renderCount;
    CachedLine entry;
    entry.pixelSize = pixelSize;
    entry.key = textLine.cacheKey;
    if (rendered != nullptr) {
        entry.line = std::move(*rendered);
        // The coverage and the canvas's coloured copy.
        entry.bytes = static_cast<std::size_t>(entry.line.width) *
                      static_cast<std::size_t>(entry.line.height) * 5u;
    }
    lru.push_front(std::move(entry));
    cachedBytes += lru.front().bytes;
    bySize.emplace(lru.front().key, lru.begin());
    while (lru.size() > 1 && (lru.size() > kMaxCachedLines || cachedBytes > kMaxCachedBytes)) {
        CachedLine& last = lru.back();
        cachedBytes -= last.bytes;
        lineIndex[last.pixelSize].erase(last.key);
        lru.pop_back();
    }
    RenderedLine& line = lru.front().line;
    return line.width > 0 ? &line : nullptr;
}

std::unique_ptr<RenderedLine> FontLibrary::Render(const TextLayout& layout, std::size_t index,
                                                  int pixelSize) {
    const TextLine& textLine = layout.Lines()[index];
    struct Piece {
        SDL_Surface* surface = nullptr;
        int ascent = 0;
        int width = 0;
    };
    std::vector<Piece> pieces;
    pieces.reserve(textLine.runs.size());
    int ascent = 0;
    int descent = 0;
    int width = 0;
    // White on black, SDL_ttf's shaded picture holds each pixel's glyph coverage as its value:
    // the same coverage as the alpha of its blended picture, at a quarter of the size.
    const SDL_Color white{255, 255, 255, 255};
    const SDL_Color black{0, 0, 0, 255};
    for (const TextRun& run : textLine.runs) {
        Piece piece;
        TTF_Font* font = Sized(run.font.face, pixelSize, run.font.script, run.font.direction);
        const std::string text =
            layout.Text().substr(run.font.begin, run.font.end - run.font.begin);
        if (font != nullptr && !text.empty()) {
            piece.ascent = TTF_FontAscent(font);
            ascent = std::max(ascent, piece.ascent);
            descent = std::max(descent, -TTF_FontDescent(font));
            piece.surface = TTF_RenderUTF8_Shaded(font, text.c_str(), white, black);
            if (piece.surface != nullptr && piece.surface->format->BytesPerPixel != 1) {
                SDL_FreeSurface(piece.surface);
                piece.surface = nullptr;
            }
            piece.width =
                piece.surface != nullptr ? piece.surface->w : Measure(text, run.font, pixelSize);
        }
        width += piece.width;
        pieces.push_back(piece);
    }
    int height = ascent + descent;
    for (const Piece& piece : pieces) {
        if (piece.surface != nullptr) {
            height = std::max(height, ascent - piece.ascent + piece.surface->h);
        }
    }
    if (width <= 0 || height <= 0) {
        for (Piece& piece : pieces)
            SDL_FreeSurface(piece.surface);
        return nullptr;
    }
    auto line = std::make_unique<RenderedLine>();
    line->width = width;
    line->height = height;
    line->ascent = ascent;
    line->coverage.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    int x = 0;
    for (Piece& piece : pieces) {
        line->runX.push_back(x);
        line->runWidth.push_back(piece.width);
        if (piece.surface != nullptr) {
            // Runs do not overlap, so copying (not blending) keeps the glyph coverage intact.
            CopyCoverage(piece.surface, *line, x, ascent - piece.ascent);
            SDL_FreeSurface(piece.surface);
        }
        x += piece.width;
    }
    return line;
}

}  // namespace engine
