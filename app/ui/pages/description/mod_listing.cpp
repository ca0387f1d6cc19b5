/*
 * Turns one catalog record into the rows of the listing. Show first decides whether the record
 * gives a fact at all, then passes each value, formatted or empty, to SetFact, which sets the text
 * and switches its row.
 */
#include "app/ui/pages/description/mod_listing.h"

#include <string>

#include "app/catalog/listing_text.h"
#include "app/catalog/mod_description.h"
#include "app/catalog/mod_text_keys.h"
#include "engine/i18n/localization_service.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"

namespace CoreV2::UI::Items {

namespace {

// Sets the value and shows its row (the value's parent), or hides the row for an empty value.
void SetFact(engine::Text* value, const std::string& text) {
    if (value == nullptr)
        return;
    // Each value needs a parent of its own: if two shared one, the later call would decide whether
    // both are seen.
    engine::SceneObject* row = value->Object().Parent();
    if (row != nullptr)
        row->SetActive(!text.empty());
    value->SetText(text);
}

}  // namespace

void ModListing::Show(const ModDescription* mod, const engine::LocalizationService& texts) {
    // A size of zero or less counts as not given, so a record with only a version shows the
    // listing with that single row.
    const bool any = mod != nullptr &&
                     (!mod->addonType.empty() || !mod->addonVersion.empty() || mod->fileSize > 0 ||
                      !mod->updated.empty() || !mod->minGameVersion.empty());
    Object().SetActive(any);
    if (!any)
        return;
    const std::string typeKey = AddonTypeKey(mod->addonType);
    // A type that has no text key is shown as the record spells it.
    SetFact(typeText,
            typeKey.empty() ? mod->addonType : texts.GetString(kTranslationsTable, typeKey));
    SetFact(versionText, mod->addonVersion);
    SetFact(sizeText, mod->fileSize > 0 ? FormatFileSize(mod->fileSize, texts) : "");
    SetFact(updatedText, mod->updated.empty() ? "" : FormatDate(mod->updated, texts));
    SetFact(gameVersionText,
            mod->minGameVersion.empty() ? "" : FormatMinGameVersion(mod->minGameVersion, texts));
}

}  // namespace CoreV2::UI::Items
