/*
 * A tap on the close button reaches the virtual OnCloseEvent, which plays a sound and hides
 * nothing; Hide only calls back, before it returns.
 */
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
        closeListener = closeButton->onClick.Subscribe([this] { OnCloseEvent(); });
}

void BaseScreen::OnCloseEvent() {
    soundsManager->PlayClick();
}

}  // namespace CoreV2::UI
