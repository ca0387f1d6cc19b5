// SettingsPageView: the language pager, one panel per language, and its next and previous
// buttons. UI thread only.
#pragma once

#include "app/ui/base/base_screen_view_with_close.h"

namespace engine {
class Button;
class SnapPager;
}  // namespace engine

namespace CoreV2::UI::SettingsPage {

class SettingsPageView : public BaseScreenViewWithClose {
  public:
    // Authored.
    engine::SnapPager* scrollSnap = nullptr;  // its content's children are the language panels
    engine::Button* nextButton = nullptr;
    engine::Button* prevButton = nullptr;

    engine::SnapPager* ScrollSnap() const { return scrollSnap; }
    engine::Button* NextButton() const { return nextButton; }
    engine::Button* PrevButton() const { return prevButton; }
};

}  // namespace CoreV2::UI::SettingsPage
