// VersionsPopupView: the widgets of the game-versions popup: the versions text in a scroll, the
// install button and the wait overlay. UI thread only.
#pragma once

#include "app/ui/base/base_screen_view_with_header.h"

namespace engine {
class Button;
class ContentSizeFitter;
class SceneObject;
class Text;
}  // namespace engine

namespace CoreV2::UI::VersionsPopup {

class VersionsPopupView : public BaseScreenViewWithHeader {
  public:
    // Authored.
    engine::Text* versionsText = nullptr;     // the versions list, inside the scroll's content
    engine::Button* installButton = nullptr;  // starts the way to the install page
    engine::SceneObject* waitPage = nullptr;  // shown during the wait before the install page
    engine::ContentSizeFitter* scrollViewSizeFitter = nullptr;  // the scroll content's fitter
    engine::ContentSizeFitter* textSizeFitter = nullptr;        // the text label's fitter

    engine::Text* VersionsText() const { return versionsText; }
    engine::Button* InstallButton() const { return installButton; }
    engine::SceneObject* WaitPage() const { return waitPage; }
    engine::ContentSizeFitter* ScrollViewSizeFitter() const { return scrollViewSizeFitter; }
    engine::ContentSizeFitter* TextSizeFitter() const { return textSizeFitter; }
};

}  // namespace CoreV2::UI::VersionsPopup
