// ModsScreenController: the mods list's search, filter chips and marks. It works out which mods
// the list shows (ShownModIds), marks each card with its fit for the player's game version and
// whether the player has it. When neither the game nor an earlier answer tells the game version,
// the list's version button asks for it (it opens the picker); the answer is kept, so the
// question goes once answered. The picker is not opened on its own: a sheet that covers the list
// on arrival would stand between the player and every card. UI thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/ui/base/base_screen_controller_with_header.h"
#include "app/ui/pages/mods/mod_filter.h"

namespace engine {
class LocalizationService;
class SceneObject;
}  // namespace engine
namespace CoreV2::Core {
class AppCore;
}

namespace CoreV2::UI::ModsScreen {

class ModsScreenView;

class ModsScreenController : public BaseScreenControllerWithHeader {
  public:
    // Texts of the table "Translations"; "{0}" stands for a version.
    static constexpr const char* kWorksKey = "version_works";
    static constexpr const char* kNeedsKey = "version_needs";
    static constexpr const char* kYourGameKey = "game_version_yours";
    static constexpr const char* kPickGameKey = "game_version_pick";

    ModsScreenView* currentView = nullptr;
    // Injected.
    CoreV2::Core::AppCore* appCore = nullptr;
    engine::LocalizationService* localization = nullptr;

    // The ids shown now, in list order.
    const std::vector<std::int32_t>& ShownIds() const { return shownIds; }
    // Marks one card for mod `id`: its version line, and its saved and update badges. The
    // list calls it for each card it shows.
    void DecorateCard(engine::SceneObject& card, std::int32_t id);

    // The back key closes an open version picker before it closes the page.
    bool OnBackKey() override;

    // "{0}" (or "{1}" for `slot` 1) in `text` replaced by `value`.
    static std::string Format(const std::string& text, const std::string& value, int slot = 0);

  protected:
    void OnCreate() override;
    void Enabled() override;
    void Subscribe() override;

  private:
    // The listings of the catalog in the current language, when the language changed.
    void RefreshListings();
    // Works out the shown ids and shows them; a change the player made starts the list at its
    // top, so the first match is in view.
    enum class FromTop { No, Yes };
    void ApplyFilter(FromTop fromTop = FromTop::No);
    void ShowIds();
    void RefreshGameVersion();
    void DecorateCards();
    void OpenPicker();
    void ClosePicker();
    void OnVersionPicked(const std::string& version);

    std::vector<ModListing> listings;
    std::string listingsLocale;
    std::vector<std::int32_t> shownIds;
    std::string playerVersion;
};

}  // namespace CoreV2::UI::ModsScreen
