// AppDescriptionScreenView: the widgets of a mod's description page: title, description in a
// scroll, the screenshot pager and the install button, and the screenshot lists of every mod.
// UI thread only.
#pragma once

#include <memory>
#include <vector>

#include "app/ui/base/base_screen_view_with_header.h"
#include "app/ui/base/view_widgets.h"

class ModImagesSO;

namespace CoreV2::UI::Items {
class ModListing;
}

namespace engine {
class Button;
class ContentSizeFitter;
class ScrollView;
class SnapPager;
class Text;
struct SceneTemplate;
}  // namespace engine

namespace CoreV2::UI::AppDescriptionScreen {

// The widgets, as (type, field, accessor).
#define APP_DESCRIPTION_SCREEN_VIEW_WIDGETS(WIDGET)                                             \
    WIDGET(engine::Button*, nextButton, NextButton)           /* leads to the versions popup */ \
    WIDGET(engine::ScrollView*, contentScroll, ContentScroll) /* the page's scrolling area */   \
    /* sizes that area's content */                                                             \
    WIDGET(engine::ContentSizeFitter*, contentSizeFitter, ContentSizeFitter)                    \
    /* The screenshot lists of all mods: element i belongs to mod id i. */                      \
    WIDGET(std::vector<std::shared_ptr<ModImagesSO>>, imagesData, ImagesData)                   \
    /* One screenshot panel (a ScrollSnapImage on its root), built once per picture. */         \
    WIDGET(std::shared_ptr<engine::SceneTemplate>, itemTemplate, ItemTemplate)                  \
    WIDGET(engine::Text*, headerText, HeaderText)           /* the mod's title */               \
    WIDGET(engine::Text*, descriptionText, DescriptionText) /* the mod's description */         \
    WIDGET(engine::SnapPager*, scrollSnap, ScrollSnap)      /* the screenshot pager */          \
    /* The mod's facts from its catalog record (optional). */                                   \
    WIDGET(CoreV2::UI::Items::ModListing*, listing, Listing)

class AppDescriptionScreenView : public BaseScreenViewWithHeader {
    MODSHELF_VIEW_WIDGETS(AppDescriptionScreenView, APP_DESCRIPTION_SCREEN_VIEW_WIDGETS)
};

#undef APP_DESCRIPTION_SCREEN_VIEW_WIDGETS

}  // namespace CoreV2::UI::AppDescriptionScreen
