#include "engine/ui/localized_text.h"

#include "engine/i18n/localization_service.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"

namespace engine {

void LocalizedText::OnActivate() {
    Refresh();
}

void LocalizedText::OnFrame() {
    if (localization != nullptr && localization->SelectedLocale() != shownLocale)
        Refresh();
}

void LocalizedText::Refresh() {
    Text* label = Object().GetComponent<Text>();
    // A part's label whose key code sets when it binds the part has nothing to look up yet.
    if (label == nullptr || key.empty())
        return;
    if (localization == nullptr) {
        label->SetText(LocalizationService().GetString(table, key));
        return;
    }
    shownLocale = localization->SelectedLocale();
    label->SetText(localization->GetString(table, key));
}

}  // namespace engine
