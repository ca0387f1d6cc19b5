// BaseScreen: a small standalone screen component with a close button, whose tap plays the click
// sound. Animated pages call its Show() hook when they are shown again. UI thread only.
#pragma once

#include <functional>

#include "engine/scene/component.h"
#include "engine/scene/signal.h"

class WindowsManager;

namespace engine {
class Button;
}
namespace CoreV2::Core {
class SoundsManager;
}

namespace CoreV2::UI {

class BaseScreen : public engine::Component {
  public:
    // Authored; may be empty.
    engine::Button* closeButton = nullptr;
    // Injected.
    WindowsManager* windowsManager = nullptr;
    CoreV2::Core::SoundsManager* soundsManager = nullptr;

    // The hook called when the screen is shown again; it changes nothing visible.
    virtual void Show() {}
    // Calls `onReady` at once when one is given.
    virtual void Hide(std::function<void()> onReady);

  protected:
    // Creation step: the close button's listener, when the button is set; it goes with the
    // screen.
    void OnCreate() override;
    // What a tap on the close button does: the click sound.
    virtual void OnCloseEvent();

  private:
    engine::Subscription closeListener;
};

}  // namespace CoreV2::UI
