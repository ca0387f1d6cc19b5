// Theme: the visual language defined once, as named values (colours, sizes) and named component
// styles, read from "theme.json" in the packaged assets folder. Authored field values refer to a
// value as "@name"; a component entry picks a style with "style": "name". The scene loader
// resolves both (see docs/theme.md). Immutable once loaded; UI thread only.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class AssetStore;

class Theme {
  public:
    // Where the theme lies in the packaged assets folder.
    static constexpr const char* kFile = "theme.json";
    // The component entry key that names a style of the component's type.
    static constexpr const char* kStyleKey = "style";
    // Inside a style: the name of another style of the same type whose fields come first.
    static constexpr const char* kExtendsKey = "extends";

    // Builds a theme from its JSON form: {"colors": {...}, "sizes": {...}, "styles": {type:
    // {name: {field: value}}}, "contrast": [...]}. Nested groups of values are named with dots
    // ("gap.m"); values and style fields may refer to other values by "@name". Throws LoadError
    // naming `source` and the key at fault (a bad name, an unknown or circular reference).
    static std::shared_ptr<Theme> FromJson(const std::string& source, const nlohmann::json& root);
    // Reads `path` from the store and builds the theme from it; throws LoadError.
    static std::shared_ptr<Theme> Load(AssetStore& store, const std::string& path);

    const std::string& Source() const { return source; }
    // The resolved value of `name` (without the '@'), or null when there is none.
    const nlohmann::json* Value(std::string_view name) const;
    // The resolved fields of the style `name` of the component type `type`, or null.
    const nlohmann::json* Style(std::string_view type, std::string_view name) const;
    // Every value name, sorted (documentation, tools).
    std::vector<std::string> ValueNames() const;
    // The names in the "colors" group, sorted (the contrast check reads them).
    const std::vector<std::string>& ColorNames() const { return colorNames; }
    // The authored "contrast" list, unchanged (empty when there is none).
    const nlohmann::json& ContrastPairs() const { return contrast; }

  private:
    std::string source;
    std::map<std::string, nlohmann::json, std::less<>> values;
    std::map<std::string, std::map<std::string, nlohmann::json, std::less<>>, std::less<>> styles;
    std::vector<std::string> colorNames;
    nlohmann::json contrast = nlohmann::json::array();
};

// How a string field value is read: "@name" refers to a theme value; "@@text" stands for the
// literal "@text"; anything else is literal.
enum class ThemeRefKind { Literal, Reference, Escaped };
ThemeRefKind ClassifyThemeRef(std::string_view text);

// True when `value` holds a theme reference anywhere (nested lists and objects too).
bool HasThemeRefs(const nlohmann::json& value);

// `value` with every theme reference replaced by its value and every escape undone. A name the
// theme lacks is reported through `unknown` (the first one, with its '@') and leaves the result
// unspecified; `theme` may be null when `value` has no reference.
nlohmann::json ResolveThemeRefs(const nlohmann::json& value, const Theme* theme,
                                std::string& unknown);

}  // namespace engine
