// ModsScreenView: the widgets of the mods list: the search field, the filter chips, the line
// shown when nothing matches, the player's game version and its picker, and the list's content.
// UI thread only.
#pragma once

#include "app/ui/base/base_screen_view_with_header.h"
#include "app/ui/base/view_widgets.h"

namespace engine {
class Button;
class SceneObject;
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
    /* says that nothing matches */                                                   \
    WIDGET(engine::SceneObject*, emptyLine, EmptyLine)                                \
    /* shows the player's game version; opens the picker */                           \
    WIDGET(engine::Button*, gameVersionButton, GameVersionButton)                     \
    WIDGET(engine::Text*, gameVersionText, GameVersionText)                           \
    /* the version picker: a sheet over the list, its options and its close button */ \
    WIDGET(engine::SceneObject*, versionSheet, VersionSheet)                          \
    WIDGET(engine::SceneObject*, versionOptions, VersionOptions)                      \
    WIDGET(engine::Button*, versionSheetCloseButton, VersionSheetCloseButton)         \
    /* the list's content, whose children include the cards */                        \
    WIDGET(engine::SceneObject*, listContent, ListContent)

class ModsScreenView : public BaseScreenViewWithHeader {
    MODSHELF_VIEW_WIDGETS(ModsScreenView, MODS_SCREEN_VIEW_WIDGETS)
};

#undef MODS_SCREEN_VIEW_WIDGETS

}  // namespace CoreV2::UI::ModsScreen
