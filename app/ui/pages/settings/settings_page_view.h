// SettingsPageView: the language pager, one panel per language, and its next and previous
// buttons. UI thread only.
#pragma once

#include "app/ui/base/base_screen_view_with_close.h"
#include "app/ui/base/view_widgets.h"

namespace engine {
class Button;
class SnapPager;
}  // namespace engine

namespace CoreV2::UI::SettingsPage {

// The widgets, as (type, field, accessor).
#define SETTINGS_PAGE_VIEW_WIDGETS(WIDGET)               \
    /* its content's children are the language panels */ \
    WIDGET(engine::SnapPager*, scrollSnap, ScrollSnap)   \
    WIDGET(engine::Button*, nextButton, NextButton)      \
    WIDGET(engine::Button*, prevButton, PrevButton)

class SettingsPageView : public BaseScreenViewWithClose {
    MODSHELF_VIEW_WIDGETS(SettingsPageView, SETTINGS_PAGE_VIEW_WIDGETS)
};

#undef SETTINGS_PAGE_VIEW_WIDGETS

}  // namespace CoreV2::UI::SettingsPage
