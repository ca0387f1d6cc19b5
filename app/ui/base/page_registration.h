// PageRegistration: the one form in which a page folder registers itself: the template that
// serves each of its pages, its views with their widgets, its controllers and any helper
// components, each with its injected fields. Start-up only, UI thread.
//
//     void RegisterMainMenuPage(PageRegistration& page) {
//         page.Template(PageType::MainMenu, "pages/main_menu.json");
//         page.View<MainMenuView, BaseScreenView>("MainMenuView");
//         page.Controller<MainMenuController, BaseScreenController>("MainMenuController");
//     }
//
// The folder's CMakeLists.txt names the function (modshelf_page ... REGISTER), and the app's
// registration calls it after the page bases are registered.
#pragma once

#include <string>
#include <type_traits>
#include <utility>

#include "app/navigation/page_templates.h"
#include "app/navigation/page_type.h"
#include "app/ui/base/view_widgets.h"
#include "engine/scene/component_registry.h"

class PageRegistration {
  public:
    PageRegistration(engine::ComponentRegistry& componentRegistry, PageTemplates& pageTemplates)
        : registry(componentRegistry), templates(pageTemplates) {}

    // The page of `type` is built from the template at `templatePath` (an asset path).
    void Template(PageType type, std::string templatePath) {
        templates.Add(type, std::move(templatePath));
    }

    // A view V deriving from the registered view B; its widgets come from its widget list.
    template <class V, class B>
    engine::ComponentTypeBuilder<V> View(std::string name) {
        return CoreV2::UI::RegisterView<V, B>(registry, std::move(name));
    }

    // A controller C deriving from the registered controller B; chain its own injections.
    template <class C, class B>
    engine::ComponentTypeBuilder<C> Controller(std::string name) {
        static_assert(std::is_base_of_v<B, C>);
        auto type = registry.Register<C>(std::move(name));
        type.template Base<B>();
        return type;
    }

    // Any other component the folder's templates carry (a list entry, a pager's dots).
    template <class T>
    engine::ComponentTypeBuilder<T> Component(std::string name) {
        return registry.Register<T>(std::move(name));
    }

  private:
    engine::ComponentRegistry& registry;
    PageTemplates& templates;
};
