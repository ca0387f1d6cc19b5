// ComponentRegistry: maps each component type name to its factory, its authored fields and its
// injected fields. Registration happens at start-up; look-ups on the UI thread.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/component.h"
#include "engine/scene/field_codec.h"

namespace engine {

struct FieldInfo {
    std::string name;
    std::function<void(Component&, const nlohmann::json&, LoadContext&)> read;
};

struct InjectionInfo {
    std::type_index type;
    std::string typeName;
    std::string fieldName;
    std::function<void(Component&, void*)> set;
    bool optional = false;  // a missing binding leaves the field empty without an error
};

struct ComponentType {
    std::string name;
    std::type_index type = std::type_index(typeid(void));
    std::function<std::unique_ptr<Component>()> make;
    std::vector<FieldInfo> fields;
    std::vector<InjectionInfo> injections;

    const FieldInfo* FindField(std::string_view fieldName) const;
};

class ComponentRegistry;

// Declares the fields of one registered type: registry.Register<Button>("Button")
//     .Field("pressable", &Button::pressable)
//     .Inject("soundsManager", &Button::soundsManager, "SoundsManager");
template <class T>
class ComponentTypeBuilder {
  public:
    ComponentTypeBuilder(ComponentRegistry& r, ComponentType& t) : registry(r), type(t) {}

    // Copies the fields and injections of a registered base class.
    template <class B>
    ComponentTypeBuilder& Base();

    template <class M, class Holder>
    ComponentTypeBuilder& Field(std::string name, M Holder::*member) {
        static_assert(std::is_base_of_v<Holder, T>);
        type.fields.push_back(
            {std::move(name), [member](Component& c, const nlohmann::json& v, LoadContext& ctx) {
                 FieldCodec<M>::Read(v, static_cast<T&>(c).*member, ctx);
             }});
        return *this;
    }

    // A field that the dependency container fills with the instance bound for S. The field is
    // required: building an instance while nothing is bound for S is a load error that names
    // the component, `fieldName` and `typeName` (S's name as the code spells it), so the field
    // never needs a null check.
    template <class S, class Holder>
    ComponentTypeBuilder& Inject(std::string fieldName, S* Holder::*member, std::string typeName) {
        return AddInjection(std::move(fieldName), member, std::move(typeName), false);
    }
    // The same for a service the component can do without: with nothing bound the field stays
    // null, and the component checks it.
    template <class S, class Holder>
    ComponentTypeBuilder& InjectOptional(std::string fieldName, S* Holder::*member,
                                         std::string typeName) {
        return AddInjection(std::move(fieldName), member, std::move(typeName), true);
    }

  private:
    template <class S, class Holder>
    ComponentTypeBuilder& AddInjection(std::string fieldName, S* Holder::*member,
                                       std::string typeName, bool optional) {
        static_assert(std::is_base_of_v<Holder, T>);
        type.injections.push_back({std::type_index(typeid(S)), std::move(typeName),
                                   std::move(fieldName),
                                   [member](Component& c, void* instance) {
                                       static_cast<T&>(c).*member = static_cast<S*>(instance);
                                   },
                                   optional});
        return *this;
    }

    ComponentRegistry& registry;
    ComponentType& type;
};

class ComponentRegistry {
  public:
    template <class T>
    ComponentTypeBuilder<T> Register(std::string name) {
        auto& type = Add(std::move(name), std::type_index(typeid(T)));
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            type.make = [] { return std::make_unique<T>(); };
        }
        return ComponentTypeBuilder<T>(*this, type);
    }

    const ComponentType* Find(std::string_view name) const;
    const ComponentType* Find(std::type_index type) const;
    const ComponentType* FindFor(const Component& component) const {
        return Find(std::type_index(typeid(component)));
    }

  private:
    ComponentType& Add(std::string name, std::type_index type);
    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName;
    std::map<std::type_index, ComponentType*> byType;
};

template <class T>
template <class B>
ComponentTypeBuilder<T>& ComponentTypeBuilder<T>::Base() {
    static_assert(std::is_base_of_v<B, T>);
    const ComponentType* base = registry.Find(std::type_index(typeid(B)));
    if (base == nullptr)
        throw LoadError("base type must be registered before " + type.name);
    for (const auto& f : base->fields) {
        type.fields.push_back({f.name, [read = f.read](Component& c, const nlohmann::json& v,
                                                       LoadContext& ctx) { read(c, v, ctx); }});
    }
    for (const auto& inj : base->injections)
        type.injections.push_back(inj);
    return *this;
}

}  // namespace engine
