/*
 * Turns JSON values into the UI's colours, enums, paddings, slice borders and curves. Each Read
 * checks the shape of the value, then writes `out`, and reports a bad value through FailField with
 * a text that names the accepted forms. The code after a FailField call relies on that call not
 * returning: several paths go on to use the very value just rejected. Enum codecs share ReadEnum
 * and differ only in their name tables, while colours go through TryParseColor for strings and
 * Channel for arrays.
 */
#include "engine/ui/ui_field_codecs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace engine {

namespace {

// Gives 0 to 15, or -1 for a character that is not a hex digit, so callers can test the sign; 'c'
// gives 2 + 10 = 12.
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Matches the whole name, case included, so "left" does not match "Left". The names passed over
// are gathered on the way, so a failure for TextWrap reads "expected one of Off, On". A value that
// is not a string matches nothing and ends in the same message.
template <class E, std::size_t N>
void ReadEnum(const nlohmann::json& v, E& out, LoadContext& ctx,
              const std::array<std::pair<const char*, E>, N>& names) {
    std::string expected;
    for (const auto& [name, value] : names) {
        if (v.is_string() && v.get<std::string>() == name) {
            out = value;
            return;
        }
        expected += expected.empty() ? "" : ", ";
        expected += name;
    }
    FailField(ctx, "expected one of " + expected);
}

std::uint8_t Channel(const nlohmann::json& v, LoadContext& ctx) {
    if (!v.is_number())
        FailField(ctx, "expected colour channels as numbers from 0 to 1");
    // Out-of-range numbers are clamped, not rejected: 128 becomes 1 and so 255, not half
    // intensity. Rounding takes 0.5 to 127.5 and then to 128.
    const float f = std::clamp(v.get<float>(), 0.0f, 1.0f);
    return static_cast<std::uint8_t>(std::lround(f * 255.0f));
}

}  // namespace

bool TryParseColor(std::string_view text, Color& out) {
    if (text.size() != 7 && text.size() != 9)
        return false;
    if (text[0] != '#')
        return false;
    // Alpha starts at 255, so the short form, which never reaches the fourth channel, is opaque.
    std::uint8_t channels[4] = {0, 0, 0, 255};
    // Seven characters give three rounds and nine give four, so both digits read are always within
    // the text. "#ff8000" yields 255, 128, 0 and the preset alpha 255.
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const int hi = HexDigit(text[1 + i * 2]);
        const int lo = HexDigit(text[2 + i * 2]);
        if (hi < 0 || lo < 0)
            return false;
        channels[i] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    // Written only after every digit has passed, so a failed parse leaves the caller's colour as
    // it was.
    out = Color{channels[0], channels[1], channels[2], channels[3]};
    return true;
}

void FieldCodec<Color>::Read(const nlohmann::json& v, Color& out, LoadContext& ctx) {
    if (v.is_string()) {
        if (!TryParseColor(v.get<std::string>(), out))
            FailField(ctx, "expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
        return;
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        out = Color{Channel(v[0], ctx), Channel(v[1], ctx), Channel(v[2], ctx),
                    v.size() == 4 ? Channel(v[3], ctx) : std::uint8_t{255}};
        return;
    }
    FailField(ctx, "expected a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]");
}

void FieldCodec<HorizontalAlign>::Read(const nlohmann::json& v, HorizontalAlign& out,
                                       LoadContext& ctx) {
    // The array size must equal the number of pairs. A larger one would leave entries with a null
    // name, which ReadEnum would then compare with the string.
    ReadEnum(v, out, ctx,
             std::array<std::pair<const char*, HorizontalAlign>, 3>{
                 {{"Left", HorizontalAlign::Left},
                  {"Center", HorizontalAlign::Center},
                  {"Right", HorizontalAlign::Right}}});
}

void FieldCodec<VerticalAlign>::Read(const nlohmann::json& v, VerticalAlign& out,
                                     LoadContext& ctx) {
    ReadEnum(
        v, out, ctx,
        std::array<std::pair<const char*, VerticalAlign>, 3>{{{"Top", VerticalAlign::Top},
                                                              {"Middle", VerticalAlign::Middle},
                                                              {"Bottom", VerticalAlign::Bottom}}});
}

void FieldCodec<TextWrap>::Read(const nlohmann::json& v, TextWrap& out, LoadContext& ctx) {
    ReadEnum(v, out, ctx,
             std::array<std::pair<const char*, TextWrap>, 2>{
                 {{"Off", TextWrap::Off}, {"On", TextWrap::On}}});
}

void FieldCodec<FontWeight>::Read(const nlohmann::json& v, FontWeight& out, LoadContext& ctx) {
    ReadEnum(v, out, ctx,
             std::array<std::pair<const char*, FontWeight>, 2>{
                 {{"Regular", FontWeight::Regular}, {"Bold", FontWeight::Bold}}});
}

void FieldCodec<FitMode>::Read(const nlohmann::json& v, FitMode& out, LoadContext& ctx) {
    ReadEnum(v, out, ctx,
             std::array<std::pair<const char*, FitMode>, 2>{
                 {{"Unconstrained", FitMode::Unconstrained},
                  {"PreferredSize", FitMode::PreferredSize}}});
}

void FieldCodec<ChildAlignment>::Read(const nlohmann::json& v, ChildAlignment& out,
                                      LoadContext& ctx) {
    ReadEnum(v, out, ctx,
             std::array<std::pair<const char*, ChildAlignment>, 9>{
                 {{"UpperLeft", ChildAlignment::UpperLeft},
                  {"UpperCenter", ChildAlignment::UpperCenter},
                  {"UpperRight", ChildAlignment::UpperRight},
                  {"MiddleLeft", ChildAlignment::MiddleLeft},
                  {"MiddleCenter", ChildAlignment::MiddleCenter},
                  {"MiddleRight", ChildAlignment::MiddleRight},
                  {"LowerLeft", ChildAlignment::LowerLeft},
                  {"LowerCenter", ChildAlignment::LowerCenter},
                  {"LowerRight", ChildAlignment::LowerRight}}});
}

void FieldCodec<Padding>::Read(const nlohmann::json& v, Padding& out, LoadContext& ctx) {
    if (v.is_number()) {
        const float all = v.get<float>();
        out = Padding{all, all, all, all};
        return;
    }
    if (!v.is_object())
        FailField(ctx, "expected a number or {\"left\", \"right\", \"top\", \"bottom\"}");
    // Starts from a fresh Padding so that sides left out do not keep earlier values: {"left": 8}
    // sets the left side only.
    out = Padding{};
    for (const auto& [key, value] : v.items()) {
        float* side = key == "left"     ? &out.left
                      : key == "right"  ? &out.right
                      : key == "top"    ? &out.top
                      : key == "bottom" ? &out.bottom
                                        : nullptr;
        // A misspelt side is reported instead of being ignored, and the check must come before
        // `side` is dereferenced below.
        if (side == nullptr)
            FailField(ctx, "unknown padding side '" + key + "'");
        FieldCodec<float>::Read(value, *side, ctx);
    }
}

void FieldCodec<SliceBorders>::Read(const nlohmann::json& v, SliceBorders& out, LoadContext& ctx) {
    const char* expected = "expected slice borders: a number or [left, top, right, bottom]";
    // Shared by both forms, so a single number and each list entry get the same check: zero is
    // accepted, negative numbers are not.
    auto side = [&](const nlohmann::json& n) {
        if (!n.is_number() || n.get<float>() < 0.0f)
            FailField(ctx, expected);
        return n.get<float>();
    };
    if (v.is_number()) {
        const float all = side(v);
        out = SliceBorders{all, all, all, all};
        return;
    }
    if (!v.is_array() || v.size() != 4)
        FailField(ctx, expected);
    out = SliceBorders{side(v[0]), side(v[1]), side(v[2]), side(v[3])};
}

void FieldCodec<Curve>::Read(const nlohmann::json& v, Curve& out, LoadContext& ctx) {
    if (!v.is_array())
        FailField(ctx, "expected a list of curve keys");
    std::vector<CurveKey> keys;
    // Both key forms may be mixed in one list. An array must have exactly two numbers, while an
    // object may carry other members besides the two read.
    for (const auto& k : v) {
        CurveKey key;
        // The contains tests must precede the lookups, because indexing a const JSON object with
        // an absent key is not allowed.
        if (k.is_array() && k.size() == 2 && k[0].is_number() && k[1].is_number()) {
            key = {k[0].get<float>(), k[1].get<float>()};
        } else if (k.is_object() && k.contains("time") && k.contains("value") &&
                   k["time"].is_number() && k["value"].is_number()) {
            key = {k["time"].get<float>(), k["value"].get<float>()};
        } else {
            FailField(ctx, "expected a curve key [time, value] or {\"time\", \"value\"}");
        }
        keys.push_back(key);
    }
    // Replaces the curve only once every key has been read. Keys are passed on in authored order,
    // neither sorted nor checked for repeated times here, and an empty list passes no keys.
    out = Curve(std::move(keys));
}

}  // namespace engine
