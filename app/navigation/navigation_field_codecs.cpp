/*
 * Turns authored JSON into the navigator's field types. A page entry is checked for its shape
 * first, then its type goes through the PageType reader and its template path is loaded through
 * the context's asset store. Bad input ends in FailField, and the code after each check relies on
 * that call not returning.
 */
#include "app/navigation/navigation_field_codecs.h"

#include <limits>
#include <string>

#include "engine/scene/asset_store.h"
#include "engine/scene/scene_template.h"

namespace engine {

void FieldCodec<::PageType>::Read(const nlohmann::json& v, ::PageType& out, LoadContext& ctx) {
    if (v.is_string()) {
        auto parsed = TryParsePageType(v.get<std::string>());
        if (!parsed)
            FailField(ctx, "unknown page type '" + v.get<std::string>() + "'");
        out = *parsed;
        return;
    }
    if (v.is_number_integer()) {
        auto number = v.get<std::int64_t>();
        // Compared in 64 bits before the cast: 4294967309 would otherwise wrap to 13 and pass as
        // MainMenu. A number in range needs no name, so 42 is accepted.
        if (number < std::numeric_limits<std::int32_t>::min() ||
            number > std::numeric_limits<std::int32_t>::max()) {
            FailField(ctx, "page type number out of range");
        }
        out = static_cast<::PageType>(number);
        return;
    }
    FailField(ctx, "expected a page type name or number");
}

void FieldCodec<::Page>::Read(const nlohmann::json& v, ::Page& out, LoadContext& ctx) {
    if (!v.is_object())
        FailField(ctx, "expected {\"type\": ..., \"template\": ...}");
    for (const auto& [key, value] : v.items()) {
        (void)value;
        // Without this check a misspelt "template" would pass as an absent one, which is allowed.
        if (key != "type" && key != "template")
            FailField(ctx, "unknown page entry key '" + key + "'");
    }
    if (!v.contains("type"))
        FailField(ctx, "a page entry needs a \"type\"");
    FieldCodec<::PageType>::Read(v["type"], out.type, ctx);

    // Cleared before the early returns, so an entry that is read again without a template does not
    // keep its former one.
    out.PageTemplate.reset();
    if (!v.contains("template") || v["template"].is_null())
        return;
    const auto& path = v["template"];
    if (!path.is_string())
        FailField(ctx, "expected a template asset path");
    if (path.get<std::string>().empty())
        return;
    try {
        out.PageTemplate = ctx.Assets().Load<SceneTemplate>(path.get<std::string>());
    } catch (const LoadError& e) {
        FailField(ctx, e.what());
    }
}

}  // namespace engine
