/*
 * Edits and queries a tree whose nodes own their children and components and point back to their
 * parent. Attaching and activating change the tree first, then have the scene, if there is one,
 * run the creation and activation work that follows. SetParent ends in AddChild, so moved and new
 * nodes enter a scene the same way.
 */
#include "engine/scene/scene_object.h"

#include <algorithm>

#include "engine/scene/component.h"
#include "engine/scene/scene.h"

namespace engine {

SceneObject::SceneObject(std::string objectName) : name(std::move(objectName)) {}

SceneObject::~SceneObject() {
    // Children first, then components, so that nothing outlives what it points at.
    children.clear();
    // Without these explicit clears, members would go in reverse declaration order, components
    // before children.
    components.clear();
}

std::size_t SceneObject::SiblingIndex() const {
    if (parent == nullptr)
        return 0;
    const auto& siblings = parent->children;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this)
            return i;
    }
    return 0;
}

void SceneObject::SetSiblingIndex(std::size_t index) {
    if (parent == nullptr)
        return;
    auto& siblings = parent->children;
    std::size_t from = SiblingIndex();
    index = std::min(index, siblings.size() - 1);
    if (index != from)
        MarkChanged();
    auto self = std::move(siblings[from]);
    // The index is the final position, counted after removal: with A, B, C, D, moving A to 2 first
    // leaves B, C, D and then gives B, C, A, D.
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

void SceneObject::MarkChanged() {
    if (scene != nullptr)
        scene->Changes().MarkDirty();
}

SceneObject& SceneObject::AddChild(std::unique_ptr<SceneObject> child) {
    SceneObject& ref = *child;
    child->parent = this;
    MarkChanged();
    children.push_back(std::move(child));
    if (scene != nullptr) {
        scene->Adopt(ref);
        // A child moved from elsewhere may have been active there and not be here.
        scene->RefreshActivation(ref);
    }
    return ref;
}

void SceneObject::SetParent(SceneObject& newParent) {
    if (parent == nullptr)
        return;
    // Starting at newParent itself covers both this object and its descendants; linking under
    // either would make a cycle cut off from the root.
    for (const SceneObject* p = &newParent; p != nullptr; p = p->parent) {
        if (p == this)
            return;
    }
    if (&newParent == parent) {
        SetSiblingIndex(parent->children.size() - 1);
        return;
    }
    auto& siblings = parent->children;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const auto& c) { return c.get() == this; });
    // Holds the only ownership while the node is between parents; erasing the slot without moving
    // it out first would delete the subtree.
    std::unique_ptr<SceneObject> self = std::move(*it);
    siblings.erase(it);
    parent = nullptr;
    newParent.AddChild(std::move(self));
}

SceneObject& SceneObject::CreateChild(std::string childName) {
    return AddChild(std::make_unique<SceneObject>(std::move(childName)));
}

// Walks down one name at a time, skipping empty parts and ".", so "a//./b" equals "a/b". Among
// siblings with the same name the first wins, with no backtracking: if it lacks the next part the
// result is null, even when a later namesake has it.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* current = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty() || part == ".")
            continue;
        const SceneObject* next = nullptr;
        for (const auto& c : current->children) {
            if (c->name == part) {
                next = c.get();
                break;
            }
        }
        if (next == nullptr)
            return nullptr;
        current = next;
    }
    return const_cast<SceneObject*>(current);
}

// The topmost node's name is left out, so a child "a" of the root gives "a" and its child "b"
// gives "a/b".
std::string SceneObject::Path() const {
    if (parent == nullptr)
        return "";
    std::string above = parent->Path();
    return above.empty() ? name : above + "/" + name;
}

bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* o = this; o != nullptr; o = o->parent) {
        if (!o->activeSelf)
            return false;
    }
    return true;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf == active)
        return;
    activeSelf = active;
    MarkChanged();
    if (scene != nullptr)
        scene->RefreshActivation(*this);
}

Component& SceneObject::AttachComponent(std::unique_ptr<Component> component) {
    Component& ref = *component;
    component->owner = this;
    components.push_back(std::move(component));
    // The cached kind bits do not cover the new component, so they are dropped before the scene
    // runs any step that might read them.
    kindsKnown = false;
    MarkChanged();
    if (scene != nullptr) {
        scene->Inject({&ref});
        scene->CreateComponent(ref);
        scene->RefreshActivation(*this);
    }
    return ref;
}

void SceneObject::SetComponentKinds(std::uint32_t kinds) const {
    componentKinds = kinds;
    kindsKnown = true;
}

void SceneObject::Destroy() {
    if (scene != nullptr) {
        scene->QueueDestroy(*this);
    }
}

void SceneObject::DestroyImmediate() {
    if (scene != nullptr)
        scene->DestroyNow(*this);
}

}  // namespace engine
