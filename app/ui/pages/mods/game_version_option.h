// GameVersionOption: one choice of the game-version picker: the version it stands for and the
// button that picks it. UI thread only.
#pragma once

#include <string>

#include "engine/scene/component.h"

namespace engine {
class Button;
}

namespace CoreV2::UI::ModsScreen {

class GameVersionOption : public engine::Component {
  public:
    // Authored.
    std::string version;
    engine::Button* button = nullptr;
};

}  // namespace CoreV2::UI::ModsScreen
