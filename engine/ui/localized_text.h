// LocalizedText: fills the Text of its node from the string table by key, each time the node
// becomes active, so an authored label always shows the selected language. UI thread only.
#pragma once

#include <string>

#include "engine/scene/component.h"

namespace engine {

class LocalizationService;

// A page shown again after a change of language shows the new language; a page that stays on
// screen keeps the text it had (no label listens for the change). Without a service, or for an
// unknown key, the label shows the service's visible "[missing: key]" marker.
class LocalizedText : public Component {
  public:
    // Authored: the string table and the key of the text.
    std::string table = "Translations";
    std::string key;
    // Injected.
    LocalizationService* localization = nullptr;

    // Sets the text now (also called on each activation).
    void Refresh();

  protected:
    void OnActivate() override;
};

}  // namespace engine
