// ModSelectScrollViewItem: one entry of the mods list. A tap on its button opens the description
// page of the entry's mod. UI thread only.
#pragma once

#include <cstdint>

#include "engine/scene/component.h"
#include "engine/scene/signal.h"

class WindowsManager;

namespace engine {
class Button;
}
namespace CoreV2::Core {
class SoundsManager;
}

namespace CoreV2::UI::Items {

class ModSelectScrollViewItem : public engine::Component {
  public:
    // Authored: the mod this entry stands for, and the button that opens its description page.
    std::int32_t modId = 0;
    engine::Button* descriptionButton = nullptr;
    // Injected.
    WindowsManager* windowsManager = nullptr;
    CoreV2::Core::SoundsManager* soundsManager = nullptr;

    // The click sound, then the description page of modId in place of the list.
    void OnDescriptionButtonClick();

  protected:
    // The button's listener is added on the entry's first frame and goes with the entry.
    void OnFirstFrame() override;

  private:
    engine::Subscription listener;
};

}  // namespace CoreV2::UI::Items
