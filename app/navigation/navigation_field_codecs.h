// Authored-data readers for the navigator's field types: a PageType by name or number, and a
// Page entry {"type": "MainMenu", "template": "pages/main_menu.json"}. UI thread only.
#pragma once

#include <nlohmann/json.hpp>

#include "app/navigation/page.h"
#include "app/navigation/page_type.h"
#include "engine/scene/field_codec.h"

namespace engine {

template <>
struct FieldCodec<::PageType> {
    static void Read(const nlohmann::json& v, ::PageType& out, LoadContext& ctx);
};

// The template is an asset path loaded as a SceneTemplate. An absent, null or empty template is
// allowed: the navigator reports it when the page is requested. A path that cannot be loaded
// fails the load, so a broken asset shows up when the scene is checked.
template <>
struct FieldCodec<::Page> {
    static void Read(const nlohmann::json& v, ::Page& out, LoadContext& ctx);
};

}  // namespace engine
