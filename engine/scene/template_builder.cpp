/*
 * Walks a template's JSON recursively: BuildInstance opens a load context, BuildNode makes an
 * object and passes its components and children on, and PlacePart goes back to BuildInstance for a
 * nested template. The context is shared, mutable state. Each step sets the node path and field
 * name before it reads, so that a failure names the right place, and code that goes down into
 * children puts the path back afterwards. References are resolved in BuildInstance after the tree
 * exists, and again after overrides. Objects own their components, while the builder's list only
 * records them in build order.
 */
#include "engine/scene/template_builder.h"

#include <exception>
#include <string_view>
#include <utility>

#include "engine/scene/asset_store.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/load_context.h"
#include "engine/scene/load_error.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scene_template.h"
#include "engine/scene/theme.h"

namespace engine {

namespace {

// Declared ahead of its definition because ReadRect needs it, while the definition itself depends
// on ThemeFor further down.
nlohmann::json ResolveRefs(const nlohmann::json& value, LoadContext& ctx);

// Member pointers let a single branch of ReadRect serve all the vector keys; another Vec2 member
// of the rectangle needs only a row here.
constexpr std::pair<std::string_view, Vec2 RectTransform::*> kVec2Keys[] = {
    {"anchorMin", &RectTransform::anchorMin}, {"anchorMax", &RectTransform::anchorMax},
    {"pivot", &RectTransform::pivot},         {"position", &RectTransform::position},
    {"size", &RectTransform::size},           {"offsetMin", &RectTransform::offsetMin},
    {"offsetMax", &RectTransform::offsetMax},
};

// The rectangle's member for a vector key; null for the other keys.
Vec2 RectTransform::*Vec2Key(std::string_view key) {
    for (const auto& [name, member] : kVec2Keys) {
        if (key == name)
            return member;
    }
    return nullptr;
}

// Changes just the members whose keys are present, so the same function serves a node's whole
// "rect" and a single overridden key.
void ReadRect(const nlohmann::json& node, RectTransform& rect, LoadContext& ctx) {
    if (!node.is_object())
        FailField(ctx, "expected an object");
    for (const auto& [key, authored] : node.items()) {
        ctx.SetFieldName("rect." + key);
        // Offsets and sizes may name theme sizes: "offsetMin": ["@page.margin", 0].
        const nlohmann::json value = HasThemeRefs(authored) ? ResolveRefs(authored, ctx) : authored;
        if (Vec2 RectTransform::*member = Vec2Key(key)) {
            FieldCodec<Vec2>::Read(value, rect.*member, ctx);
        } else if (key == "keepLeftToRight") {
            FieldCodec<bool>::Read(value, rect.keepLeftToRight, ctx);
        } else if (key == "ignoreLayout") {
            FieldCodec<bool>::Read(value, rect.ignoreLayout, ctx);
        } else if (key == "stretch") {
            // Shorthand for filling the parent.
            bool stretch = false;
            FieldCodec<bool>::Read(value, stretch, ctx);
            // nlohmann::json keeps object keys sorted, so "stretch" comes after "anchorMin" and
            // "anchorMax" and overwrites them when true. When false it leaves the anchors alone,
            // and the offsets are not touched in either case.
            if (stretch) {
                rect.anchorMin = {0, 0};
                rect.anchorMax = {1, 1};
            }
        } else {
            FailField(ctx, "unknown rectangle key");
        }
    }
    // Cleared so that a later failure on this node is not blamed on the last rectangle key.
    ctx.SetFieldName("");
}

// A node's own "active" and "rect" keys, as a node authors them and as a placing node sets them
// on a part's root.
void ReadActiveAndRect(const nlohmann::json& node, SceneObject& object, LoadContext& ctx) {
    // An absent key leaves the object as it is, which for a part's root means as the part and its
    // overrides left it.
    if (node.contains("active")) {
        ctx.SetFieldName("active");
        bool active = true;
        FieldCodec<bool>::Read(node["active"], active, ctx);
        object.SetActive(active);
    }
    if (node.contains("rect"))
        ReadRect(node["rect"], object.Rect(), ctx);
}

// The theme of the assets folder, loaded on the first reference to it.
const Theme& ThemeFor(LoadContext& ctx, const std::string& wanted) {
    try {
        return *ctx.Assets().Load<Theme>(Theme::kFile);
    } catch (const LoadError& e) {
        // `wanted` says what asked for the theme, so the message points at the node being built
        // and not just at the theme file, as in "'@accent' needs the theme, which did not load:
        // ...".
        FailField(ctx, wanted + " needs the theme, which did not load: " + e.what());
    }
}

// `value` with its theme references ("@accent") replaced by the theme's values; throws naming
// the file, node and field for a name the theme lacks.
nlohmann::json ResolveRefs(const nlohmann::json& value, LoadContext& ctx) {
    // The first pass has no theme, so any reference counts as unresolved and the first one lands
    // in `reference`. That tells whether the theme must be loaded at all, and gives the text to
    // quote if loading fails.
    std::string reference;
    nlohmann::json resolved = ResolveThemeRefs(value, nullptr, reference);
    if (reference.empty())
        return resolved;  // escaped literals ("@@x") only: no theme needed
    const Theme& theme = ThemeFor(ctx, "'" + reference + "'");
    std::string unknown;
    // The second pass starts again from the authored `value`, not from the first result, where
    // escapes are already removed: "@@x" has become "@x" there and would now be taken for a
    // reference.
    resolved = ResolveThemeRefs(value, &theme, unknown);
    if (!unknown.empty())
        FailField(ctx, "unknown theme name '" + unknown + "' (not in " + theme.Source() + ")");
    return resolved;
}

// Reads one authored field, theme references resolved first.
void ReadField(const FieldInfo& field, Component& component, const nlohmann::json& value,
               LoadContext& ctx) {
    if (!HasThemeRefs(value)) {
        field.read(component, value, ctx);
        return;
    }
    // Kept outside the try, because a failure here already quotes the reference. The reader below
    // sees only the resolved value, so its errors are thrown again with the authored text added.
    const nlohmann::json resolved = ResolveRefs(value, ctx);
    try {
        field.read(component, resolved, ctx);
    } catch (const LoadError& e) {
        throw LoadError(std::string(e.what()) + " (the authored value was " + value.dump() + ")");
    }
}

// Reads the fields of a theme style into a component that is already attached. Only fields the
// style names are changed, and a style or field that does not exist fails the load.
void ApplyStyle(const nlohmann::json& name, const std::string& typeName, const ComponentType& type,
                Component& component, LoadContext& ctx) {
    ctx.SetFieldName(typeName + "." + Theme::kStyleKey);
    if (!name.is_string())
        FailField(ctx, "expected a style name");
    const std::string styleName = name.get<std::string>();
    const Theme& theme = ThemeFor(ctx, "the style '" + styleName + "'");
    const nlohmann::json* fields = theme.Style(typeName, styleName);
    if (fields == nullptr)
        FailField(ctx, "unknown " + typeName + " style '" + styleName + "' (not in " +
                           theme.Source() + ")");
    for (const auto& [key, value] : fields->items()) {
        // The field is not written in the template being built, so the name also carries the style
        // it came from.
        ctx.SetFieldName(typeName + "." + key + " (from style '" + styleName + "')");
        const FieldInfo* field = type.FindField(key);
        if (field == nullptr)
            FailField(ctx, "unknown field");
        // Read directly and not through ReadField: the theme resolved its styles when it loaded,
        // and a literal that was unescaped to "@x" would be taken for a reference if it were
        // resolved again.
        field->read(component, value, ctx);
    }
}

// A template's root has the empty path, so its children go by their bare names: "" and "a" give
// "a", then "a" and "b" give "a/b".
std::string JoinPath(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

// The path of `node` inside the instance whose root is `root`.
std::string PathBelow(const SceneObject& root, const SceneObject& node) {
    std::string path;
    // Stops before `root`, whose own name is not part of the path: the root gives "", and a node b
    // inside its child a gives "a/b". Names are read as they are now, after any renaming.
    for (const SceneObject* o = &node; o != &root && o != nullptr; o = o->Parent())
        path = path.empty() ? o->Name() : o->Name() + "/" + path;
    return path;
}

// Zero for `root` itself. ApplyOverride adds this to the part's depth, so that appended nodes
// count towards the same limit as authored ones.
int LevelsBelow(const SceneObject& root, const SceneObject& node) {
    int levels = 0;
    for (const SceneObject* o = &node; o != &root && o != nullptr; o = o->Parent())
        ++levels;
    return levels;
}

// The name a child node is authored with; one of the wrong kind is reported by the child's own
// read of "name".
std::string AuthoredName(const nlohmann::json& node) {
    if (node.is_object()) {
        auto named = node.find("name");
        if (named != node.end() && named->is_string())
            return named->get<std::string>();
    }
    return "";
}

// Joins the files being built and the one that closes the circle: files a and b with `last` a read
// "a -> b -> a".
std::string ChainText(const std::vector<std::string>& files, const std::string& last) {
    std::string text;
    for (const auto& f : files)
        text += f + " -> ";
    return text + last;
}

}  // namespace

std::unique_ptr<SceneObject> TemplateBuilder::Build(const SceneTemplate& tmpl,
                                                    const PartOverrides& overrides) {
    return BuildInstance(tmpl, overrides.Json(), nullptr, 0);
}

std::unique_ptr<SceneObject> TemplateBuilder::BuildInstance(const SceneTemplate& tmpl,
                                                            const nlohmann::json& overrides,
                                                            LoadContext* placedBy, int depth) {
    // Each instance reports under its own source file, and the link to `placedBy` lets the files
    // being built be followed outwards through the parts.
    LoadContext ctx(assets, tmpl.source, placedBy);
    try {
        // The path starts afresh at the part's root, but the depth carries on from the placing
        // node, so nesting inside parts counts towards the one limit.
        auto object = BuildNode(tmpl.root, "", depth, ctx);
        // The part's own references first, under the names it gives its nodes; then the
        // overrides, which may rename nodes and add references of their own.
        ctx.ResolveDeferred();
        // A null value counts as empty too, which is what PlacePart passes when the node has no
        // overrides.
        if (!overrides.empty()) {
            ApplyOverrides(*object, overrides, depth, ctx, placedBy);
            ctx.ResolveDeferred();
        }
        return object;
    } catch (const LoadError&) {
        // Caught ahead of the general handler so that a load error goes up unchanged through
        // nested parts, instead of being described again at each level.
        throw;
    } catch (const std::exception& e) {
        // A reader that failed in a way of its own (a library's type error, a file system error)
        // still gives the one load error, naming where it happened.
        throw LoadError(ctx.Describe(e.what()));
    }
}

std::unique_ptr<SceneObject> TemplateBuilder::BuildNode(const nlohmann::json& node,
                                                        const std::string& path, int depth,
                                                        LoadContext& ctx) {
    ctx.SetNodePath(path);
    ctx.SetFieldName("");
    // Tested before the part branch, so placing nodes are bounded as well. The outermost root is
    // at depth 0, so depth 256 still builds and 257 fails.
    if (depth > kMaxNodeDepth) {
        ctx.SetFieldName("children");
        FailField(ctx, "nodes are nested deeper than " + std::to_string(kMaxNodeDepth) + " levels");
    }
    if (!node.is_object())
        FailField(ctx, "a node must be an object");
    // Must come before the key check below, because a placing node takes a different set of keys:
    // overrides, but no components or children.
    if (node.contains(kPartKey))
        return PlacePart(node, path, depth, ctx);
    // Unknown keys are errors and not ignored, so a misspelt "components" cannot silently drop
    // part of the tree. This runs before any object is made.
    for (const auto& [key, value] : node.items()) {
        (void)value;
        if (key != "name" && key != "active" && key != "rect" && key != "components" &&
            key != "children") {
            ctx.SetFieldName(key);
            FailField(ctx, key == kOverridesKey ? "overrides need a \"part\" to apply to"
                                                : "unknown node key");
        }
    }
    std::string name;
    if (node.contains("name")) {
        ctx.SetFieldName("name");
        FieldCodec<std::string>::Read(node["name"], name, ctx);
    }
    auto object = std::make_unique<SceneObject>(name);
    // The first object made in a context becomes its instance root. It is set before the
    // components and children are read, since they are read with the same context; later nodes
    // find it already set.
    if (ctx.InstanceRoot() == nullptr)
        ctx.SetInstanceRoot(object.get());
    ReadActiveAndRect(node, *object, ctx);
    // Components before children puts a node's components ahead of its descendants' in the
    // builder's list.
    if (node.contains("components"))
        BuildComponents(node["components"], *object, ctx);
    if (node.contains("children"))
        BuildChildren(node["children"], *object, path, depth, ctx);
    return object;
}

void TemplateBuilder::BuildComponents(const nlohmann::json& list, SceneObject& object,
                                      LoadContext& ctx) {
    ctx.SetFieldName("components");
    if (!list.is_array())
        FailField(ctx, "expected a list of components");
    for (const auto& entry : list) {
        ctx.SetFieldName("type");
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
            FailField(ctx, "a component needs a \"type\"");
        }
        std::string typeName = entry["type"].get<std::string>();
        const ComponentType* type = registry.Find(typeName);
        if (type == nullptr)
            FailField(ctx, "unknown component type '" + typeName + "'");
        // A type can be registered without a `make`, so this has to be checked before the call
        // below.
        if (!type->make)
            FailField(ctx, "component type '" + typeName + "' cannot be authored");
        auto component = type->make();
        // Taken before ownership moves to the object; it stays valid because only the owning
        // pointer moves, not the component.
        Component& ref = *component;
        object.AttachComponent(std::move(component));
        // A named style's fields come first, so the entry's own fields override them.
        if (entry.contains(Theme::kStyleKey))
            ApplyStyle(entry[Theme::kStyleKey], typeName, *type, ref, ctx);
        for (const auto& [key, value] : entry.items()) {
            if (key == "type" || key == Theme::kStyleKey)
                continue;
            // Set again for each key, which also replaces the name ApplyStyle left behind.
            ctx.SetFieldName(typeName + "." + key);
            const FieldInfo* field = type->FindField(key);
            if (field == nullptr)
                FailField(ctx, "unknown field");
            ReadField(*field, ref, value, ctx);
        }
        // Added only after the style and all the entry's own fields have been read.
        built.push_back(&ref);
    }
}

void TemplateBuilder::BuildChildren(const nlohmann::json& list, SceneObject& parent,
                                    const std::string& path, int depth, LoadContext& ctx) {
    ctx.SetFieldName("children");
    if (!list.is_array())
        FailField(ctx, "expected a list of nodes");
    for (const auto& childNode : list) {
        // The child's path is needed before BuildNode has read its name, so the name is taken from
        // the raw JSON here.
        auto child = BuildNode(childNode, JoinPath(path, AuthoredName(childNode)), depth + 1, ctx);
        parent.AddChild(std::move(child));
        // Building the child left the context on the child or somewhere below it; without this,
        // the caller's next failure would name the wrong node.
        ctx.SetNodePath(path);
    }
}

// Builds another template in the place of `node`. `path` is taken by value because it may be
// completed below with the name of the part's root.
std::unique_ptr<SceneObject> TemplateBuilder::PlacePart(const nlohmann::json& node,
                                                        std::string path, int depth,
                                                        LoadContext& ctx) {
    for (const auto& [key, value] : node.items()) {
        (void)value;
        if (key != "name" && key != "active" && key != "rect" && key != kPartKey &&
            key != kOverridesKey) {
            ctx.SetFieldName(key);
            FailField(ctx,
                      "unknown key for a node that places a part (it takes name, active, "
                      "rect, part and overrides)");
        }
    }
    std::string name;
    if (node.contains("name")) {
        ctx.SetFieldName("name");
        FieldCodec<std::string>::Read(node["name"], name, ctx);
    }
    ctx.SetFieldName(kPartKey);
    std::string file;
    FieldCodec<std::string>::Read(node[kPartKey], file, ctx);
    const std::vector<std::string> chain = ctx.Files();
    // Checked before loading and building, since a part that contains itself would recurse until
    // the depth limit and end in a less useful message.
    if (ctx.IsBuilding(file))
        FailField(ctx, "the part places itself (" + ChainText(chain, file) + ")");
    // A template whose root itself places a part hands `depth` on unchanged, so a chain of such
    // files never reaches the node limit. Counting the files bounds it.
    if (static_cast<int>(chain.size()) > kMaxNodeDepth)
        FailField(ctx, "parts are nested deeper than " + std::to_string(kMaxNodeDepth) + " levels");
    // Held until the instance is built, as BuildInstance reads the template by reference.
    std::shared_ptr<SceneTemplate> part;
    try {
        part = assets.Load<SceneTemplate>(file);
    } catch (const LoadError& e) {
        FailField(ctx, e.what());
    }
    // Stays null without the key, which BuildInstance treats as no overrides. An authored null is
    // refused below, because the key is then present but is not an object.
    nlohmann::json overrides;
    if (node.contains(kOverridesKey)) {
        ctx.SetFieldName(kOverridesKey);
        overrides = node[kOverridesKey];
        if (!overrides.is_object())
            FailField(ctx, "expected an object of node paths inside the part");
    }
    // Messages about the nodes that the overrides add name them where they end up.
    if (depth > 0 && !node.contains("name"))
        path += AuthoredName(part->root);
    // A nameless node came with an empty last step, which the root's name completes: "menu/"
    // becomes "menu/row" for a part whose root is named row. At depth 0 the node is the root of
    // the whole build and its path stays empty.
    ctx.SetNodePath(path);
    ctx.SetFieldName("");

    // The same depth, not one more: the part's root takes the place of the placing node and does
    // not go below it.
    auto object = BuildInstance(*part, overrides, &ctx, depth);
    ctx.SetNodePath(path);
    // Still null when the part is the first node of its template and had no overrides; otherwise
    // ApplyOverrides or an earlier node has set it.
    if (ctx.InstanceRoot() == nullptr)
        ctx.SetInstanceRoot(object.get());
    // The placing node's own keys apply to the part's root, after what the part authors.
    if (node.contains("name"))
        object->SetName(name);
    ReadActiveAndRect(node, *object, ctx);
    ctx.SetFieldName("");
    return object;
}

void TemplateBuilder::ApplyOverrides(SceneObject& root, const nlohmann::json& overrides, int depth,
                                     LoadContext& partCtx, LoadContext* placedBy) {
    // Not reset afterwards: once the overrides are applied, BuildInstance only resolves the
    // references they added.
    partCtx.SetInOverride(true);
    partCtx.SetFieldName("");
    // A node that the placing template's own nodes are built under must be known as its
    // instance root before they are built.
    if (placedBy != nullptr && placedBy->InstanceRoot() == nullptr)
        placedBy->SetInstanceRoot(&root);
    // Every path is found before any override renames a node, so the paths always name the
    // nodes as the part authors them.
    std::vector<std::pair<SceneObject*, const nlohmann::json*>> targets;
    for (const auto& [path, entry] : overrides.items()) {
        partCtx.SetNodePath(path);
        SceneObject* node = root.Find(path);
        if (node == nullptr)
            FailField(partCtx, "the part has no node at this path");
        if (!entry.is_object())
            FailField(partCtx, "expected an object of the values to override");
        // The pointers refer into `overrides` and the tree, and neither loses an element while the
        // targets are in use.
        targets.emplace_back(node, &entry);
    }
    for (const auto& [node, entry] : targets) {
        // Worked out afresh because an earlier target may have been renamed: once "a" is named x,
        // the node found as "a/b" is reported as "x/b".
        partCtx.SetNodePath(PathBelow(root, *node));
        ApplyOverride(root, *node, *entry, depth, partCtx, placedBy);
    }
    partCtx.SetFieldName("");
}

void TemplateBuilder::ApplyOverride(SceneObject& root, SceneObject& node,
                                    const nlohmann::json& entry, int depth, LoadContext& partCtx,
                                    LoadContext* placedBy) {
    // Fixed on entry, so that a "name" override does not change how the remaining keys of this
    // entry are reported.
    const std::string nodePath = partCtx.NodePath();
    for (const auto& [key, value] : entry.items()) {
        partCtx.SetNodePath(nodePath);
        partCtx.SetFieldName(key);
        if (key == "name") {
            std::string name;
            FieldCodec<std::string>::Read(value, name, partCtx);
            node.SetName(name);
        } else if (key == "active") {
            bool active = true;
            FieldCodec<bool>::Read(value, active, partCtx);
            node.SetActive(active);
        } else if (key.starts_with("rect.")) {
            // Wrapped as an object with one key so that ReadRect checks and resolves it as it does
            // an authored rectangle: "rect.size" becomes {"size": value}.
            ReadRect(nlohmann::json{{key.substr(5), value}}, node.Rect(), partCtx);
        } else if (key == "children") {
            // Authored by the placing template: its file, its paths and its references.
            LoadContext& ctx = placedBy != nullptr ? *placedBy : partCtx;
            // Saved because BuildChildren moves the path of the context it is given, and the
            // placing context is still in use by PlacePart.
            const std::string placingPath = ctx.NodePath();
            const std::string parentPath =
                placedBy != nullptr ? JoinPath(placingPath, PathBelow(root, node)) : nodePath;
            // For a part placed at depth 3 and a node two levels below its root, this passes 5,
            // and BuildChildren builds the new nodes at 6.
            BuildChildren(value, node, parentPath, depth + LevelsBelow(root, node), ctx);
            ctx.SetNodePath(placingPath);
            ctx.SetFieldName("");
        } else if (auto dot = key.find('.'); dot != std::string::npos && dot > 0) {
            // Split at the first dot: "Text.size" means the field size of the component Text. Keys
            // beginning with "rect." also hold a dot, which is why they are tested earlier.
            const std::string typeName = key.substr(0, dot);
            const std::string fieldName = key.substr(dot + 1);
            const ComponentType* type = registry.Find(typeName);
            if (type == nullptr)
                FailField(partCtx, "unknown component type '" + typeName + "'");
            Component* target = nullptr;
            for (const auto& c : node.Components()) {
                const Component& candidate = *c;
                // Compares exact types, so a component of a class derived from the named one does
                // not match. The loop goes on after a match in order to notice a second one.
                if (std::type_index(typeid(candidate)) != type->type)
                    continue;
                if (target != nullptr)
                    FailField(partCtx, "the node has more than one " + typeName +
                                           ", so an override cannot tell which one it means");
                target = c.get();
            }
            if (target == nullptr)
                FailField(partCtx, "the node has no " + typeName);
            // Applied at this point, a style would overwrite the fields that the part's own entry
            // set on top of its style.
            if (fieldName == Theme::kStyleKey)
                FailField(partCtx, "a style cannot be overridden; override the fields it sets");
            const FieldInfo* field = type->FindField(fieldName);
            if (field == nullptr)
                FailField(partCtx, "unknown field");
            // Theme references work here as in an authored field. The component was recorded when
            // the part was built, so it is not added to the list again.
            ReadField(*field, *target, value, partCtx);
        } else {
            FailField(partCtx,
                      "unknown override key (an override takes name, active, "
                      "rect.<key>, <Component>.<field> and children)");
        }
    }
}

}  // namespace engine
