// ModStandingLines: two lines of a mod's description page that say where the player stands with
// it: whether it works with the player's game version, and which version of it the player got
// (and that a newer one ships). It follows the mod the page shows (the page's onModShown). UI
// thread only.
#pragma once

#include <cstdint>

#include "engine/scene/component.h"
#include "engine/scene/signal.h"

namespace engine {
class LocalizationService;
class Text;
}  // namespace engine
namespace CoreV2::Core {
class AppCore;
}
namespace CoreV2::UI::AppDescriptionScreen {
class AppDescriptionScreenController;
}

namespace CoreV2::UI::ModsScreen {

class ModStandingLines : public engine::Component {
  public:
    static constexpr const char* kSavedKey = "mod_saved_line";
    static constexpr const char* kUpdateKey = "mod_update_line";

    // Authored: the page's controller (whose mod is shown) and the two lines; each line's node
    // is hidden while it has nothing to say.
    CoreV2::UI::AppDescriptionScreen::AppDescriptionScreenController* page = nullptr;
    engine::Text* fitText = nullptr;
    engine::Text* savedText = nullptr;
    // Injected.
    CoreV2::Core::AppCore* appCore = nullptr;
    engine::LocalizationService* localization = nullptr;

    // Writes both lines for mod `id`.
    void Show(std::int32_t id);

  protected:
    // Listens to the page from its first activation, before the page reads its first request.
    void OnActivate() override;

  private:
    engine::Subscription pageShown;
};

}  // namespace CoreV2::UI::ModsScreen
