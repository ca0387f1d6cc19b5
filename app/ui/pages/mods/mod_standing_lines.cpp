/*
 * Fills the two lines each time the page reports a mod through onModShown. Show looks up the
 * record, compares its lowest game version with the player's for the first line, then asks the
 * marks which version the player got for the second. An empty text hides its line, so a case with
 * nothing to say just leaves its string empty.
 */
#include "app/ui/pages/mods/mod_standing_lines.h"

#include "app/catalog/game_version.h"
#include "app/catalog/mod_description.h"
#include "app/catalog/mod_marks.h"
#include "app/catalog/mod_text_keys.h"
#include "app/core/app_core.h"
#include "app/ui/pages/description/app_description_screen_controller.h"
#include "app/ui/pages/mods/mods_screen_controller.h"
#include "engine/i18n/localization_service.h"
#include "engine/log/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"

namespace CoreV2::UI::ModsScreen {

namespace {

// Sets text and visibility together, so a line left from the mod shown before cannot stay on
// screen. Either line may be null.
void Put(engine::Text* line, const std::string& text) {
    if (line == nullptr)
        return;
    line->SetText(text);
    line->Object().SetActive(!text.empty());
}

}  // namespace

// Nothing here drops the subscription on deactivation, so the Active() test keeps later
// activations from adding a second one.
void ModStandingLines::OnActivate() {
    if (page != nullptr && !pageShown.Active())
        pageShown = page->onModShown.Subscribe([this](std::int32_t id) { Show(id); });
}

void ModStandingLines::Show(std::int32_t id) {
    const ModDescription* record = nullptr;
    try {
        record = &appCore->GetModDescription(id);
    } catch (const std::exception&) {
        // The page logs an unknown id itself; the lines just say nothing.
        Put(fitText, "");
        Put(savedText, "");
        return;
    }
    const std::string player = appCore->PlayerGameVersion();
    std::string fit;
    // A fitting mod names the player's own version; one that needs a newer game names the mod's
    // lowest version instead.
    switch (FitFor(record->minGameVersion, player)) {
        case VersionFit::Works:
            fit = ModsScreenController::Format(
                localization->GetString(kTranslationsTable, ModsScreenController::kWorksKey),
                ShortVersion(player));
            break;
        case VersionFit::NeedsNewer:
            fit = ModsScreenController::Format(
                localization->GetString(kTranslationsTable, ModsScreenController::kNeedsKey),
                ShortVersion(record->minGameVersion));
            break;
        case VersionFit::Unknown:
            break;
    }
    Put(fitText, fit);
    std::string saved;
    if (const auto mark = appCore->Marks().Find(id)) {
        const std::string got = mark->addonVersion.empty() ? "?" : mark->addonVersion;
        if (appCore->Marks().HasUpdate(id, record->addonVersion)) {
            // The inner call puts in the version the player got, and the outer one fills "{1}"
            // with the catalog's, so both appear in one text.
            saved = ModsScreenController::Format(
                ModsScreenController::Format(
                    localization->GetString(kTranslationsTable, kUpdateKey), got),
                record->addonVersion, 1);
        } else {
            saved = ModsScreenController::Format(
                localization->GetString(kTranslationsTable, kSavedKey), got);
        }
    }
    Put(savedText, saved);
}

}  // namespace CoreV2::UI::ModsScreen
