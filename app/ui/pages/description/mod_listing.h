// ModListing: the facts of a mod on its description page: add-on type, version, file size, date
// of the last update and lowest game version, from its catalog record in the selected language.
// UI thread only.
#pragma once

#include "engine/scene/component.h"

struct ModDescription;

namespace engine {
class LocalizationService;
class Text;
}  // namespace engine

namespace CoreV2::UI::Items {

// Each fact is a row whose label is authored (a LocalizedText) and whose value text is set here;
// the row of a fact the record does not give is hidden, and the whole listing when it gives none
// (a catalog from before the listing fields).
class ModListing : public engine::Component {
  public:
    // Authored: the value texts.
    engine::Text* typeText = nullptr;
    engine::Text* versionText = nullptr;
    engine::Text* sizeText = nullptr;
    engine::Text* updatedText = nullptr;
    engine::Text* gameVersionText = nullptr;

    // Shows the facts of `mod`; null hides the listing.
    void Show(const ModDescription* mod, const engine::LocalizationService& texts);
};

}  // namespace CoreV2::UI::Items
