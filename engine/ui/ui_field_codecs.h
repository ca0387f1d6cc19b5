// Field codecs for the UI's authored values: colours ("#rrggbbaa", "#rrggbb", or [r, g, b, a]
// floats 0..1), optional values, alignment and fit names, paddings and curves. UI thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/field_codec.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/curve.h"
#include "engine/ui/draw/geometry.h"
#include "engine/ui/draw/text_layout.h"
#include "engine/ui/layout_group.h"

namespace engine {

// Parses "#rrggbb" or "#rrggbbaa" (hex digits of either case); false for anything else.
bool TryParseColor(std::string_view text, Color& out);

template <>
struct FieldCodec<Color> {
    static void Read(const nlohmann::json& v, Color& out, LoadContext& ctx);
};

// JSON null for none, else the value's own form.
template <class T>
struct FieldCodec<std::optional<T>> {
    static void Read(const nlohmann::json& v, std::optional<T>& out, LoadContext& ctx) {
        if (v.is_null()) {
            out.reset();
            return;
        }
        T value{};
        FieldCodec<T>::Read(v, value, ctx);
        out = value;
    }
};

// Enums are authored by name: "Left", "Center", "Right"; "Top", "Middle", "Bottom"; "Off", "On";
// "Regular", "Bold"; "Unconstrained", "PreferredSize"; "UpperLeft" ... "LowerRight".
template <>
struct FieldCodec<HorizontalAlign> {
    static void Read(const nlohmann::json& v, HorizontalAlign& out, LoadContext& ctx);
};
template <>
struct FieldCodec<VerticalAlign> {
    static void Read(const nlohmann::json& v, VerticalAlign& out, LoadContext& ctx);
};
template <>
struct FieldCodec<TextWrap> {
    static void Read(const nlohmann::json& v, TextWrap& out, LoadContext& ctx);
};
template <>
struct FieldCodec<FontWeight> {
    static void Read(const nlohmann::json& v, FontWeight& out, LoadContext& ctx);
};
template <>
struct FieldCodec<FitMode> {
    static void Read(const nlohmann::json& v, FitMode& out, LoadContext& ctx);
};
template <>
struct FieldCodec<ChildAlignment> {
    static void Read(const nlohmann::json& v, ChildAlignment& out, LoadContext& ctx);
};

// A number (the same on every side) or {"left", "right", "top", "bottom"} (missing sides 0).
template <>
struct FieldCodec<Padding> {
    static void Read(const nlohmann::json& v, Padding& out, LoadContext& ctx);
};

// Slice borders: a number (every side) or [left, top, right, bottom], each 0 or more.
template <>
struct FieldCodec<SliceBorders> {
    static void Read(const nlohmann::json& v, SliceBorders& out, LoadContext& ctx);
};

// A list of keys, each [time, value] or {"time": t, "value": v}.
template <>
struct FieldCodec<Curve> {
    static void Read(const nlohmann::json& v, Curve& out, LoadContext& ctx);
};

}  // namespace engine
