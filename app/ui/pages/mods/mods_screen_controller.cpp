/*
 * Runs the mods list page: search text, chips and game version go in, and the ids to show come
 * out. Enabled builds `listings` for the current language, reads the player's version and filters;
 * after that each change of the search field, a chip or the picked version runs ApplyFilter again,
 * which hands `shownIds` to the card list. The card list calls back DecorateCard for each card it
 * binds, to add the fit line and badges. Widgets of the view may be missing, and the code that
 * uses one checks for null first.
 */
#include "app/ui/pages/mods/mods_screen_controller.h"

#include <algorithm>

#include "app/catalog/game_version.h"
#include "app/catalog/mod_description.h"
#include "app/catalog/mod_descriptions_so.h"
#include "app/catalog/mod_marks.h"
#include "app/catalog/mod_text_keys.h"
#include "app/core/app_core.h"
#include "app/core/sounds_manager.h"
#include "app/ui/pages/mods/game_version_option.h"
#include "app/ui/pages/mods/mod_card_list.h"
#include "app/ui/pages/mods/mods_screen_view.h"
#include "engine/i18n/localization_service.h"
#include "engine/i18n/search_fold.h"
#include "engine/log/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/text_field.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_input.h"

namespace CoreV2::UI::ModsScreen {

namespace {

// A chip the page does not have counts as off.
bool IsOn(const engine::Toggle* chip) {
    return chip != nullptr && chip->IsOn();
}

void SetTextOf(engine::SceneObject& card, const char* path, const std::string& text) {
    if (engine::SceneObject* node = card.Find(path)) {
        if (auto* label = node->GetComponent<engine::Text>())
            label->SetText(text);
    }
}

void SetActiveOf(engine::SceneObject& card, const char* path, bool active) {
    if (engine::SceneObject* node = card.Find(path))
        node->SetActive(active);
}

}  // namespace

// Replaces the first "{slot}" in the text: with slot 1, "from {0} to {1}" and "1.2" give "from {0}
// to 1.2". A text without the mark comes back unchanged, so a translation may leave the value out.
std::string ModsScreenController::Format(const std::string& text, const std::string& value,
                                         int slot) {
    std::string out = text;
    const std::string mark = "{" + std::to_string(slot) + "}";
    const auto at = out.find(mark);
    if (at != std::string::npos)
        out.replace(at, mark.size(), value);
    return out;
}

void ModsScreenController::OnCreate() {
    BaseScreenControllerWithHeader::OnCreate();
    // When this gives null, Enabled, Subscribe and ApplyFilter return early and the page stays
    // without its list logic.
    currentView = dynamic_cast<ModsScreenView*>(view);
    if (currentView == nullptr) {
        engine::log::Error("ModsScreenController: the page has no ModsScreenView");
        return;
    }
    if (auto* cards = currentView->CardList()) {
        // Set at creation, so that cards bound later get their fit line and badges too. The
        // decorator takes the id first, DecorateCard the card first.
        cards->SetCardDecorator(
            [this](std::int32_t id, engine::SceneObject& card) { DecorateCard(card, id); });
    }
}

void ModsScreenController::Enabled() {
    BaseScreenControllerWithHeader::Enabled();
    if (currentView == nullptr)
        return;
    // The order matters: ApplyFilter reads both the listings and playerVersion, and
    // RefreshGameVersion may also switch the version chip off.
    RefreshListings();
    RefreshGameVersion();
    ApplyFilter();
}

void ModsScreenController::Subscribe() {
    BaseScreenControllerWithHeader::Subscribe();
    if (currentView == nullptr)
        return;
    if (auto* field = currentView->SearchField())
        ListenWhileActive(field->onTextChanged.Subscribe(
            [this](const std::string&) { ApplyFilter(FromTop::Yes); }));
    // The listener ignores the new value it is given, because ApplyFilter reads the state of all
    // the chips afresh.
    for (engine::Toggle* chip :
         {currentView->MyVersionChip(), currentView->AddonsChip(), currentView->ResourcePacksChip(),
          currentView->BehaviourPacksChip()}) {
        if (chip != nullptr) {
            ListenWhileActive(chip->onValueChanged.Subscribe([this](bool) {
                soundsManager->PlayClick();
                ApplyFilter(FromTop::Yes);
            }));
        }
    }
    if (auto* button = currentView->GameVersionButton()) {
        ListenWhileActive(button->onClick.Subscribe([this] {
            soundsManager->PlayClick();
            OpenPicker();
        }));
    }
    if (auto* close = currentView->VersionSheetCloseButton()) {
        ListenWhileActive(close->onClick.Subscribe([this] {
            soundsManager->PlayClick();
            ClosePicker();
        }));
    }
    // Only direct children are looked at; an option nested deeper would get no listener.
    if (engine::SceneObject* options = currentView->VersionOptions()) {
        for (const auto& child : options->Children()) {
            auto* option = child->GetComponent<GameVersionOption>();
            if (option == nullptr || option->button == nullptr)
                continue;
            // The version is captured by value, so the listener keeps the text the option had when
            // the page subscribed.
            ListenWhileActive(option->button->onClick.Subscribe(
                [this, version = option->version] { OnVersionPicked(version); }));
        }
    }
}

bool ModsScreenController::OnBackKey() {
    // An open version sheet takes the back key first, so one press closes the sheet and leaves the
    // page open.
    if (currentView != nullptr && currentView->VersionSheet() != nullptr &&
        currentView->VersionSheet()->ActiveInHierarchy()) {
        soundsManager->PlayClick();
        ClosePicker();
        return true;
    }
    return BaseScreenControllerWithHeader::OnBackKey();
}

// Rebuilds the listings only when they are empty or the language has changed, since folding every
// title and description is the costly part. No selected locale counts as the empty code.
void ModsScreenController::RefreshListings() {
    const engine::Locale* locale = localization->SelectedLocale();
    const std::string code = locale != nullptr ? locale->code : std::string();
    if (!listings.empty() && code == listingsLocale)
        return;
    listingsLocale = code;
    listings.clear();
    if (!appCore->modDescriptions)
        return;
    const ModDescriptionsSO& catalog = *appCore->modDescriptions;
    // In id order, as the card list shows the whole catalog.
    for (std::size_t i = 0; i < catalog.data.size(); ++i) {
        // A mod's id is its index in the catalog's data.
        const auto id = static_cast<std::int32_t>(i);
        const ModDescription& record = catalog.data[i];
        ModListing listing;
        listing.id = id;
        // Title and description are searched as one text; the newline keeps the last word of the
        // one apart from the first word of the other.
        listing.foldedText = engine::FoldForSearch(
            localization->GetString(kTranslationsTable, ModTitleKey(id)) + "\n" +
            localization->GetString(kTranslationsTable, ModDescriptionKey(id)));
        listing.addonType = record.addonType;
        listing.minGameVersion = record.minGameVersion;
        listings.push_back(std::move(listing));
    }
}

// Reads the version again and brings the button's text, the version chip and the cards in line
// with it. It uses currentView unchecked, so callers must have a view, and it does not filter:
// both callers run ApplyFilter next.
void ModsScreenController::RefreshGameVersion() {
    playerVersion = appCore->PlayerGameVersion();
    if (currentView->GameVersionText() != nullptr) {
        const std::string text =
            playerVersion.empty()
                ? localization->GetString(kTranslationsTable, kPickGameKey)
                : Format(localization->GetString(kTranslationsTable, kYourGameKey),
                         ShortVersion(playerVersion));
        currentView->GameVersionText()->SetText(text);
    }
    // Without a version there is nothing to compare with: the chip cannot be on.
    if (auto* chip = currentView->MyVersionChip()) {
        chip->SetPressable(!playerVersion.empty());
        // Without notifying, because the chip's listener would play the click sound and filter
        // once more.
        if (playerVersion.empty())
            chip->SetIsOnWithoutNotify(false);
    }
    // The fit line on each card depends on playerVersion, so the cards in use are bound again.
    DecorateCards();
}

// Collects the choice from the widgets, filters the listings and shows the result. `fromTop` is
// Yes when the player changed the choice, since the old scroll position means little in a new
// result.
void ModsScreenController::ApplyFilter(FromTop fromTop) {
    if (currentView == nullptr)
        return;
    ModFilterChoice choice;
    if (currentView->SearchField() != nullptr)
        choice.query = currentView->SearchField()->GetText();
    choice.playerVersion = playerVersion;
    choice.forMyVersion = IsOn(currentView->MyVersionChip()) && !playerVersion.empty();
    choice.addons = IsOn(currentView->AddonsChip());
    choice.resourcePacks = IsOn(currentView->ResourcePacksChip());
    choice.behaviourPacks = IsOn(currentView->BehaviourPacksChip());
    shownIds = ShownModIds(listings, choice);
    ShowIds();
    // 1 is the top of the list. The scroll comes after ShowIds, when the list already has its new
    // length.
    if (fromTop == FromTop::Yes && currentView->ListScroll() != nullptr)
        currentView->ListScroll()->SetVerticalNormalizedPosition(1.0f);
}

void ModsScreenController::ShowIds() {
    if (auto* cards = currentView->CardList())
        cards->SetShownIds(shownIds);
}

void ModsScreenController::DecorateCards() {
    if (auto* cards = currentView->CardList())
        cards->RefreshCards();
}

// Cards are reused, so each node is set both ways, shown or hidden; otherwise a badge of the mod
// bound before would stay on this one.
void ModsScreenController::DecorateCard(engine::SceneObject& card, std::int32_t id) {
    const ModDescription* record = nullptr;
    try {
        record = &appCore->GetModDescription(id);
    } catch (const std::exception& e) {
        engine::log::Error(std::string("ModsScreenController: card of mod ") + std::to_string(id) +
                           ": " + e.what());
        return;
    }
    std::string fit;
    // Unknown leaves `fit` empty, which hides the line below.
    switch (FitFor(record->minGameVersion, playerVersion)) {
        case VersionFit::Works:
            fit = Format(localization->GetString(kTranslationsTable, kWorksKey),
                         ShortVersion(playerVersion));
            break;
        case VersionFit::NeedsNewer:
            fit = Format(localization->GetString(kTranslationsTable, kNeedsKey),
                         ShortVersion(record->minGameVersion));
            break;
        case VersionFit::Unknown:
            break;
    }
    SetTextOf(card, "descriptionButton/fitText", fit);
    SetActiveOf(card, "descriptionButton/fitText", !fit.empty());
    const bool saved = appCore->Marks().Find(id).has_value();
    // An update is looked for only when the player has a mark for the mod. The saved badge stays
    // on beside the update badge.
    const bool update = saved && appCore->Marks().HasUpdate(id, record->addonVersion);
    SetActiveOf(card, "descriptionButton/badges", saved);
    SetActiveOf(card, "descriptionButton/badges/savedBadge", saved);
    SetActiveOf(card, "descriptionButton/badges/updateBadge", update);
}

void ModsScreenController::OpenPicker() {
    if (currentView->VersionSheet() == nullptr)
        return;
    // The field gives up the focus, so a phone's keyboard does not cover the sheet.
    if (auto* field = currentView->SearchField();
        field != nullptr && field->IsFocused() && field->input != nullptr)
        field->input->Blur();
    currentView->VersionSheet()->SetActive(true);
}

void ModsScreenController::ClosePicker() {
    if (currentView->VersionSheet() != nullptr)
        currentView->VersionSheet()->SetActive(false);
}

// The picked version must be stored first, because RefreshGameVersion reads it back through
// PlayerGameVersion. Filtering comes last, as it needs the new playerVersion and the chip's new
// state.
void ModsScreenController::OnVersionPicked(const std::string& version) {
    soundsManager->PlayClick();
    appCore->SetPickedGameVersion(version);
    ClosePicker();
    RefreshGameVersion();
    ApplyFilter(FromTop::Yes);
}

}  // namespace CoreV2::UI::ModsScreen
