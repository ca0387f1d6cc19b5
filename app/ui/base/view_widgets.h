// View widgets: a view lists its widgets once, and that one list gives the view its fields, its
// read accessors and the loader's field registration. UI thread only.
//
//     #define MAIN_MENU_VIEW_WIDGETS(WIDGET) WIDGET(engine::Button*, modsButton, ModsButton)
//
//     class MainMenuView : public BaseScreenView {
//         MODSHELF_VIEW_WIDGETS(MainMenuView, MAIN_MENU_VIEW_WIDGETS)
//     };
//     #undef MAIN_MENU_VIEW_WIDGETS
//
// (a longer list puts one WIDGET(...) per line, the lines joined by backslashes).
// Each entry is (stored type, field, accessor). The field is public and starts empty; the
// accessor is the field's name with its first letter capitalised; the template sets the field
// under the field's own name ("modsButton": "modsButton"), and the widget's node carries that
// name too. RegisterView registers the view with its base's fields and then its own.
#pragma once

#include <string>
#include <type_traits>
#include <utility>

#include "engine/scene/component_registry.h"

namespace CoreV2::UI {

// What an accessor returns: pointers and numbers by value, anything bigger by const reference.
template <class T>
using WidgetRead = std::conditional_t<std::is_scalar_v<T>, T, const T&>;

// Registers view V under `name`, with the fields of its registered base B and the widgets of its
// own list (a view without a list of its own adds none).
template <class V, class B>
engine::ComponentTypeBuilder<V> RegisterView(engine::ComponentRegistry& registry,
                                             std::string name) {
    static_assert(std::is_base_of_v<B, V>);
    auto type = registry.Register<V>(std::move(name));
    type.template Base<B>();
    if constexpr (std::is_same_v<typename V::WidgetsOwner, V>)
        V::RegisterWidgets(type);
    return type;
}

}  // namespace CoreV2::UI

#define MODSHELF_WIDGET_FIELD(Type, field, Accessor) Type field{};
#define MODSHELF_WIDGET_ACCESSOR(Type, field, Accessor) \
    ::CoreV2::UI::WidgetRead<Type> Accessor() const {   \
        return field;                                   \
    }
#define MODSHELF_WIDGET_REGISTRATION(Type, field, Accessor) \
    type.Field(#field, &WidgetsOwner::field);

// Declares, in a view class, the fields and accessors of LIST and the RegisterWidgets hook that
// RegisterView calls. Leaves the class's access at public.
#define MODSHELF_VIEW_WIDGETS(View, LIST)            \
  public:                                            \
    using WidgetsOwner = View;                       \
    /* Authored: each widget's node, by its path. */ \
    LIST(MODSHELF_WIDGET_FIELD)                      \
    LIST(MODSHELF_WIDGET_ACCESSOR)                   \
    template <class TypeBuilder>                     \
    static void RegisterWidgets(TypeBuilder& type) { \
        LIST(MODSHELF_WIDGET_REGISTRATION)           \
    }
