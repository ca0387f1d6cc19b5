/*
 * Registers the main menu page: its JSON template under PageType::MainMenu, then its view and its
 * controller, each with its base class and a string name. No injected member is listed for the
 * controller here.
 */
#include "app/catalog/mod_descriptions_so.h"
#include "app/ui/base/base_screen_controller.h"
#include "app/ui/base/base_screen_view.h"
#include "app/ui/base/page_registration.h"
#include "app/ui/pages/main_menu/main_menu_controller.h"
#include "app/ui/pages/main_menu/main_menu_view.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scene_template.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"

void RegisterMainMenuPage(PageRegistration& page) {
    using namespace CoreV2::UI;
    using namespace CoreV2::UI::MainMenu;
    page.Template(PageType::MainMenu, "pages/main_menu.json");
    page.View<MainMenuView, BaseScreenView>("MainMenuView");
    page.Controller<MainMenuController, BaseScreenController>("MainMenuController");
}
