#include "app/ui/base/base_screen.h"

#include "app/core/sounds_manager.h"
#include "engine/ui/button.h"

namespace CoreV2::UI {

void BaseScreen::Hide(std::function<void()> onReady) {
    if (onReady)
        onReady();
}

void BaseScreen::OnCreate() {
    if (closeButton != nullptr)
        closeButton->onClick.Add([this] { OnCloseEvent(); });
}

void BaseScreen::OnDestroy() {
    if (closeButton != nullptr)
        closeButton->onClick.RemoveAll();
}

void BaseScreen::OnCloseEvent() {
    if (soundsManager != nullptr)
        soundsManager->PlayClick();
}

}  // namespace CoreV2::UI
