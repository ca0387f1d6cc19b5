/*
 * Turns the theme's JSON into a flat table of named values and a table of named styles for each
 * component type, with references inside the theme replaced once, at load. Flatten fills the value
 * table, Resolver then follows its references, and styles are merged last because they draw on the
 * finished values. After that, lookups only read the tables, and ResolveThemeRefs uses them to
 * replace references in JSON from elsewhere. ClassifyThemeRef holds the rule for what a reference
 * is, shared by both kinds of resolving. A failure throws, so a partly loaded theme is not
 * returned.
 */
#include "engine/scene/theme.h"

#include <algorithm>
#include <functional>
#include <set>

#include "engine/scene/asset_store.h"
#include "engine/scene/load_error.h"

namespace engine {

namespace {

// Plain ranges give the same answer in any locale and accept negative `char` values, which
// std::isalnum must not be given.
bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
}

// A name is dot-separated words of letters, digits, '-' and '_'.
bool IsValidName(std::string_view name) {
    if (name.empty() || name.front() == '.' || name.back() == '.')
        return false;
    char previous = 0;
    for (char c : name) {
        // A dot is refused only after another dot, as in "a..b"; dots at either end were refused
        // above.
        if (c == '.' ? previous == '.' : !IsNameChar(c))
            return false;
        previous = c;
    }
    return true;
}

[[noreturn]] void Fail(const std::string& source, const std::string& key, const std::string& what) {
    throw LoadError(source + ": '" + key + "': " + what);
}

// Resolves the references inside the theme itself, following chains and refusing cycles.
class Resolver {
  public:
    // Keeps references to both arguments, so it must not outlive them, and it rewrites the value
    // table in place.
    Resolver(const std::string& themeSource,
             std::map<std::string, nlohmann::json, std::less<>>& themeValues)
        : source(themeSource), values(themeValues) {}

    void ResolveAll() {
        // Slots are assigned during the loop, but no name is added or removed, so the iteration
        // stays valid.
        for (auto& [name, value] : values)
            ResolveName(name, name);
    }

    // Returns a resolved copy of `v`. `where` is the key to name in a failure: the value or style
    // field that holds the reference.
    nlohmann::json Resolve(const nlohmann::json& v, const std::string& where) {
        if (v.is_string()) {
            const std::string& s = v.get_ref<const std::string&>();
            switch (ClassifyThemeRef(s)) {
                case ThemeRefKind::Literal:
                    return v;
                case ThemeRefKind::Escaped:
                    return s.substr(1);
                case ThemeRefKind::Reference:
                    break;
            }
            const std::string name = s.substr(1);
            if (values.find(name) == values.end())
                Fail(source, where, "unknown theme name '" + s + "'");
            return ResolveName(name, where);
        }
        if (v.is_array() || v.is_object()) {
            // Only the values inside are resolved; object keys are kept as written, even if they
            // start with '@'.
            nlohmann::json out = v;
            for (auto it = out.begin(); it != out.end(); ++it)
                *it = Resolve(*it, where);
            return out;
        }
        return v;
    }

  private:
    // `name` must be in the table, since the lookup is not checked; ResolveAll takes names from
    // the table and Resolve tests them first.
    const nlohmann::json& ResolveName(const std::string& name, const std::string& where) {
        nlohmann::json& slot = values.find(name)->second;
        // A finished value must not be resolved twice: a literal written "@@x" is stored as "@x"
        // by now and would be taken for a reference.
        if (done.count(name) != 0)
            return slot;
        // A name met again while still being resolved closes a circle. With a = "@b" and b = "@a",
        // starting from a, the second visit to a fails and the message names b as the place.
        if (!visiting.insert(name).second)
            Fail(source, where, "circular theme reference through '@" + name + "'");
        // For a = "@b", this finishes b first and then stores a copy of its value in a, so later
        // lookups need a single step.
        slot = Resolve(nlohmann::json(slot), name);
        visiting.erase(name);
        done.insert(name);
        return slot;
    }

    const std::string& source;
    std::map<std::string, nlohmann::json, std::less<>>& values;
    std::set<std::string> visiting;
    std::set<std::string> done;
};

void Flatten(const std::string& source, const std::string& prefix, const nlohmann::json& group,
             std::map<std::string, nlohmann::json, std::less<>>& values,
             std::vector<std::string>* names) {
    for (const auto& [key, value] : group.items()) {
        // Nested groups join with dots: {"page": {"margin": 8}} defines "page.margin".
        const std::string name = prefix.empty() ? key : prefix + "." + key;
        // IsValidName allows dots, so they are refused separately: nesting is the only way to
        // write a dotted name.
        if (!IsValidName(key) || key.find('.') != std::string::npos)
            Fail(source, name, "a name is letters, digits, '-' and '_'");
        // An object is taken as a group, so a named value is never an object itself, and an empty
        // group defines nothing.
        if (value.is_object()) {
            Flatten(source, name, value, values, names);
            continue;
        }
        // Colours and sizes share one table, so the same name in both sections clashes here.
        if (!values.emplace(name, value).second)
            Fail(source, name, "the name is defined twice");
        if (names != nullptr)
            names->push_back(name);
    }
}

}  // namespace

ThemeRefKind ClassifyThemeRef(std::string_view text) {
    if (text.empty() || text.front() != '@')
        return ThemeRefKind::Literal;
    if (text.size() > 1 && text[1] == '@')
        return ThemeRefKind::Escaped;
    // A lone "@" ends up here as a reference with an empty name, which the table cannot hold, so
    // it is reported as unknown.
    return ThemeRefKind::Reference;
}

// Escaped text counts too, since "@@x" still has to be rewritten to "@x". Callers use a false
// result to skip the copying done by resolving.
bool HasThemeRefs(const nlohmann::json& value) {
    if (value.is_string())
        return ClassifyThemeRef(value.get_ref<const std::string&>()) != ThemeRefKind::Literal;
    if (value.is_array() || value.is_object()) {
        for (const auto& item : value) {
            if (HasThemeRefs(item))
                return true;
        }
    }
    return false;
}

nlohmann::json ResolveThemeRefs(const nlohmann::json& value, const Theme* theme,
                                std::string& unknown) {
    if (value.is_string()) {
        const std::string& s = value.get_ref<const std::string&>();
        switch (ClassifyThemeRef(s)) {
            case ThemeRefKind::Literal:
                return value;
            case ThemeRefKind::Escaped:
                return s.substr(1);
            case ThemeRefKind::Reference:
                break;
        }
        // Without a theme no name is found, so a caller can pass null to learn whether a value
        // holds a reference at all.
        const nlohmann::json* found = theme == nullptr ? nullptr : theme->Value(s.substr(1));
        if (found == nullptr) {
            // Keeps the first failure only, with its '@'. The reference stays in the result, so
            // callers must check `unknown` before using it.
            if (unknown.empty())
                unknown = s;
            return value;
        }
        // Returned without another pass, because the theme's own values were resolved at load.
        return *found;
    }
    if (value.is_array() || value.is_object()) {
        nlohmann::json out = value;
        for (auto it = out.begin(); it != out.end(); ++it)
            *it = ResolveThemeRefs(*it, theme, unknown);
        return out;
    }
    return value;
}

std::shared_ptr<Theme> Theme::Load(AssetStore& store, const std::string& path) {
    return FromJson(path, store.ReadJson(path));
}

std::shared_ptr<Theme> Theme::FromJson(const std::string& source, const nlohmann::json& root) {
    auto theme = std::make_shared<Theme>();
    theme->source = source;
    if (!root.is_object())
        throw LoadError(source + ": a theme is an object");
    for (const auto& [key, value] : root.items()) {
        if (key == "colors" || key == "sizes") {
            if (!value.is_object())
                Fail(source, key, "expected an object of named values");
            // The empty prefix leaves the section out of the name, so a colour is "@accent" and
            // not "@colors.accent". Only colours are also listed by name.
            Flatten(source, "", value, theme->values,
                    key == "colors" ? &theme->colorNames : nullptr);
        } else if (key == "styles") {
            // Only the kind is checked here; the styles are read below, once the values they refer
            // to are resolved.
            if (!value.is_object())
                Fail(source, key, "expected {\"ComponentType\": {\"name\": {fields}}}");
        } else if (key == "contrast") {
            if (!value.is_array())
                Fail(source, key, "expected a list of colour pairs");
            theme->contrast = value;
        } else {
            Fail(source, key, "unknown theme key (expected colors, sizes, styles, contrast)");
        }
    }
    // Flatten's order is not plain string order: it gives "a.x" before "a-b", although '-' sorts
    // ahead of '.'.
    std::sort(theme->colorNames.begin(), theme->colorNames.end());
    // Runs after the loop so that colours and sizes can refer to each other whichever section
    // comes first. The styles below use the same resolver.
    Resolver resolver(source, theme->values);
    resolver.ResolveAll();

    if (!root.contains("styles"))
        return theme;
    // Named, not structured bindings: the merge lambda below captures them, which clang 14 refuses.
    for (const auto& entry : root["styles"].items()) {
        const std::string& type = entry.key();
        const nlohmann::json& group = entry.value();
        if (!group.is_object())
            Fail(source, "styles." + type, "expected an object of named styles");
        // Styles may extend others of their type; each is merged once, bases first.
        std::map<std::string, nlohmann::json, std::less<>>& merged = theme->styles[type];
        // One set for each type, as styles extend only others of their own type and two types may
        // use the same style name.
        std::set<std::string> visiting;
        std::function<const nlohmann::json&(const std::string&, const std::string&)> merge =
            [&](const std::string& name, const std::string& where) -> const nlohmann::json& {
            if (auto it = merged.find(name); it != merged.end())
                return it->second;
            const std::string key = "styles." + type + "." + name;
            if (!group.contains(name))
                Fail(source, where, "no style '" + name + "' of " + type);
            // Reading a missing key from a const object is undefined in nlohmann::json, so the
            // test for the name has to come first.
            const nlohmann::json& own = group[name];
            if (!IsValidName(name) || !own.is_object())
                Fail(source, key, "a style is a named object of fields");
            // If a extends b and b extends a, neither is in `merged` yet when a comes round again,
            // and this stops the recursion.
            if (!visiting.insert(name).second)
                Fail(source, key, "a style extends itself");
            nlohmann::json fields = nlohmann::json::object();
            if (own.contains(kExtendsKey)) {
                if (!own[kExtendsKey].is_string())
                    Fail(source, key + "." + kExtendsKey, "expected a style name");
                fields = merge(own[kExtendsKey].get<std::string>(), key + "." + kExtendsKey);
            }
            // Own fields replace those copied from the base: {size: 1, gap: 4} extended with
            // {size: 2} gives {size: 2, gap: 4}. A field that is itself an object is replaced
            // whole.
            for (const auto& [field, value] : own.items()) {
                if (field == kExtendsKey)
                    continue;
                if (field == kStyleKey || field == "type")
                    Fail(source, key + "." + field, "a style cannot set this key");
                // Only own fields are resolved here, as the base's were resolved when it was
                // merged.
                fields[field] = resolver.Resolve(value, key + "." + field);
            }
            visiting.erase(name);
            // The returned reference stays valid while more styles are added, because std::map
            // does not move its elements.
            return merged.emplace(name, std::move(fields)).first->second;
        };
        for (const auto& [name, style] : group.items()) {
            (void)style;
            // A style already merged as the base of another returns at once.
            merge(name, "styles." + type + "." + name);
        }
    }
    return theme;
}

// Null for an unknown name. The pointer refers into the theme, so it is good only while the theme
// lives.
const nlohmann::json* Theme::Value(std::string_view name) const {
    auto it = values.find(name);
    return it == values.end() ? nullptr : &it->second;
}

// An unknown type and an unknown style both give null, so a caller cannot tell them apart.
const nlohmann::json* Theme::Style(std::string_view type, std::string_view name) const {
    auto group = styles.find(type);
    if (group == styles.end())
        return nullptr;
    auto it = group->second.find(name);
    return it == group->second.end() ? nullptr : &it->second;
}

// Colours and sizes together, in the sorted order of the table.
std::vector<std::string> Theme::ValueNames() const {
    std::vector<std::string> names;
    for (const auto& [name, value] : values)
        names.push_back(name);
    return names;
}

}  // namespace engine
