// FieldCodec<T>: reads one authored field value of type T from JSON. Other layers add
// specialisations for their own types (colours, enums, records). UI thread only.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/asset_store.h"
#include "engine/scene/component.h"
#include "engine/scene/load_context.h"
#include "engine/scene/load_error.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"

namespace engine {

class Component;

template <class T, class Enable = void>
struct FieldCodec;

// Throws a LoadError that names the file, node and field being read.
[[noreturn]] void FailField(const LoadContext& ctx, const std::string& what);
// Resolves a reference path inside the instance being built; throws when nothing is there.
SceneObject& ResolveNode(const LoadContext& ctx, const std::string& path);

// True when the number `v` converts to the floating type T without overflowing (which is
// undefined behaviour, and an authoring mistake).
template <class T>
bool FitsFloating(const nlohmann::json& v) {
    if (!v.is_number_float())
        return true;
    double d = v.get<double>();
    return std::isfinite(d) && std::fabs(d) <= static_cast<double>(std::numeric_limits<T>::max());
}

template <>
struct FieldCodec<bool> {
    static void Read(const nlohmann::json& v, bool& out, LoadContext& ctx) {
        if (!v.is_boolean())
            FailField(ctx, "expected true or false");
        out = v.get<bool>();
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(const nlohmann::json& v, T& out, LoadContext& ctx) {
        if (!v.is_number())
            FailField(ctx, "expected a number");
        if constexpr (std::is_integral_v<T>) {
            if (!v.is_number_integer())
                FailField(ctx, "expected a whole number");
            // Compared in the stored kind, so a huge number is refused rather than wrapped.
            bool fits = v.is_number_unsigned()
                            ? v.get<std::uint64_t>() <=
                                  static_cast<std::uint64_t>(std::numeric_limits<T>::max())
                            : std::in_range<T>(v.get<std::int64_t>());
            if (!fits)
                FailField(ctx, "the number is out of range");
        } else {
            if (!FitsFloating<T>(v))
                FailField(ctx, "the number is out of range");
        }
        out = v.get<T>();
    }
};

template <>
struct FieldCodec<std::string> {
    static void Read(const nlohmann::json& v, std::string& out, LoadContext& ctx) {
        if (!v.is_string())
            FailField(ctx, "expected a string");
        out = v.get<std::string>();
    }
};

template <>
struct FieldCodec<Vec2> {
    static void Read(const nlohmann::json& v, Vec2& out, LoadContext& ctx) {
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
            FailField(ctx, "expected [x, y]");
        }
        if (!FitsFloating<float>(v[0]) || !FitsFloating<float>(v[1]))
            FailField(ctx, "the number is out of range");
        out = {v[0].get<float>(), v[1].get<float>()};
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(const nlohmann::json& v, std::vector<T>& out, LoadContext& ctx) {
        if (!v.is_array())
            FailField(ctx, "expected a list");
        // Sized first: element readers may defer references into the elements.
        out.clear();
        out.resize(v.size());
        for (std::size_t i = 0; i < v.size(); ++i)
            FieldCodec<T>::Read(v[i], out[i], ctx);
    }
};

// An asset reference: a path relative to the packaged assets folder (null for JSON null).
template <class T>
struct FieldCodec<std::shared_ptr<T>> {
    static void Read(const nlohmann::json& v, std::shared_ptr<T>& out, LoadContext& ctx) {
        if (v.is_null()) {
            out.reset();
            return;
        }
        if (!v.is_string())
            FailField(ctx, "expected an asset path");
        try {
            out = ctx.Assets().Load<T>(v.get<std::string>());
        } catch (const LoadError& e) {
            FailField(ctx, e.what());
        }
    }
};

// A reference to a node inside the same instance, by relative path (null for JSON null).
template <>
struct FieldCodec<SceneObject*> {
    static void Read(const nlohmann::json& v, SceneObject*& out, LoadContext& ctx) {
        out = nullptr;
        if (v.is_null())
            return;
        if (!v.is_string())
            FailField(ctx, "expected a node path");
        std::string path = v.get<std::string>();
        ctx.Defer([&out, path, &ctx] { out = &ResolveNode(ctx, path); });
    }
};

// A reference to a component inside the same instance: the node's path, and the first component
// of the field's type on that node.
template <class T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static void Read(const nlohmann::json& v, T*& out, LoadContext& ctx) {
        out = nullptr;
        if (v.is_null())
            return;
        if (!v.is_string())
            FailField(ctx, "expected a node path");
        std::string path = v.get<std::string>();
        ctx.Defer([&out, path, &ctx] {
            SceneObject& node = ResolveNode(ctx, path);
            out = node.GetComponent<T>();
            if (out == nullptr)
                FailField(ctx, "node '" + path + "' has no component of the field's type");
        });
    }
};

}  // namespace engine
