// LoadingScreenView: the loading page's widgets: the percentage label. UI thread only.
#pragma once

#include "app/ui/base/base_screen_view.h"

namespace engine {
class Text;
}

namespace CoreV2::UI::LoadingScreen {

class LoadingScreenView : public BaseScreenView {
  public:
    // Authored.
    engine::Text* progressText = nullptr;

    engine::Text* ProgressText() const { return progressText; }
};

}  // namespace CoreV2::UI::LoadingScreen
