// ModsScreenView: the widgets of the mods list: the search field, the filter chips, the player's
// game version and its picker, and the cards.
// UI thread only.
#pragma once

#include "app/ui/base/base_screen_view_with_header.h"
#include "app/ui/base/view_widgets.h"

namespace CoreV2::UI::Items {
class ModCardList;
}
namespace engine {
class Button;
class SceneObject;
class ScrollView;
class Text;
class TextField;
class Toggle;
}  // namespace engine

namespace CoreV2::UI::ModsScreen {

// The widgets, as (type, field, accessor).
#define MODS_SCREEN_VIEW_WIDGETS(WIDGET)                                              \
    /* filters the cards by title and description */                                  \
    WIDGET(engine::TextField*, searchField, SearchField)                              \
    /* the chips: mods for the player's version, and the three kinds of add-on */     \
    WIDGET(engine::Toggle*, myVersionChip, MyVersionChip)                             \
    WIDGET(engine::Toggle*, addonsChip, AddonsChip)                                   \
    WIDGET(engine::Toggle*, resourcePacksChip, ResourcePacksChip)                     \
    WIDGET(engine::Toggle*, behaviourPacksChip, BehaviourPacksChip)                   \
    /* shows the player's game version; opens the picker */                           \
    WIDGET(engine::Button*, gameVersionButton, GameVersionButton)                     \
    WIDGET(engine::Text*, gameVersionText, GameVersionText)                           \
    /* the version picker: a sheet over the list, its options and its close button */ \
    WIDGET(engine::SceneObject*, versionSheet, VersionSheet)                          \
    WIDGET(engine::SceneObject*, versionOptions, VersionOptions)                      \
    WIDGET(engine::Button*, versionSheetCloseButton, VersionSheetCloseButton)         \
    /* the cards, made from the catalog; its empty state says that nothing matches */ \
    /* the list's scroll, back to the top when what is shown changes */               \
    WIDGET(engine::ScrollView*, listScroll, ListScroll)                               \
    WIDGET(CoreV2::UI::Items::ModCardList*, cardList, CardList)

class ModsScreenView : public BaseScreenViewWithHeader {
    MODSHELF_VIEW_WIDGETS(ModsScreenView, MODS_SCREEN_VIEW_WIDGETS)
};

#undef MODS_SCREEN_VIEW_WIDGETS

}  // namespace CoreV2::UI::ModsScreen
