// LocalizedText: fills the Text of its node from the string table by key, and again whenever
// the selected language has changed since, so an authored label always shows the selected
// language. UI thread only.
#pragma once

#include <string>

#include "engine/scene/component.h"

namespace engine {

class LocalizationService;
struct Locale;

// The label is filled when its node becomes active and, while active, on the first frame after a
// change of the selected language (the app restores the stored language on its first frame,
// after the start scene's labels were filled). Without a service, or for an unknown key, the
// label shows the service's visible "[missing: key]" marker; without a key (a part's label that
// code fills in when it binds the part) it keeps its text.
class LocalizedText : public Component {
  public:
    // Authored: the string table and the key of the text.
    std::string table = "Translations";
    std::string key;
    // Injected.
    LocalizationService* localization = nullptr;

    // Sets the text now.
    void Refresh();

  protected:
    void OnActivate() override;
    void OnFrame() override;

  private:
    const Locale* shownLocale = nullptr;
};

}  // namespace engine
