/*
 * Turns a list of mod ids into bound cards. SetShownIds cleans the ids, keeps them in `shown` and
 * gives the list their count; the list calls back BindCard with a row index, which `shown` turns
 * into a mod id and so into that card's name, picture and texts. Ids may be set before OnCreate,
 * which applies them once the list has its binder. Changes made while the list is inactive are
 * noted in rebindOnActivate and bound at the next activation.
 */
#include "app/ui/pages/mods/mod_card_list.h"

#include <algorithm>
#include <string>
#include <unordered_set>

#include "app/catalog/mod_descriptions_so.h"
#include "app/catalog/mod_text_keys.h"
#include "app/ui/pages/mods/mod_select_scroll_view_item.h"
#include "engine/log/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/ui_field_codecs.h"

namespace CoreV2::UI::Items {

namespace {

// Refreshes the text only when its key changes, so binding a card again to the same mod leaves its
// texts alone. A card without that node or text is skipped.
void SetKey(engine::SceneObject& card, const char* path, const std::string& key) {
    engine::SceneObject* node = card.Find(path);
    auto* text = node != nullptr ? node->GetComponent<engine::LocalizedText>() : nullptr;
    if (text == nullptr || text->key == key)
        return;
    text->key = key;
    text->Refresh();
}

}  // namespace

void ModCardList::OnCreate() {
    // Without a list `started` stays false, which keeps SetShownIds and RefreshCards from using
    // the null pointer.
    if (list == nullptr) {
        engine::log::Error("ModCardList: no list to make the cards with");
        return;
    }
    list->SetBinder([this](int index, engine::SceneObject& card) { BindCard(index, card); });
    started = true;
    // Ids set before this point were only stored. `chosen` decides, not shown.empty(), because an
    // empty search result is a choice too.
    if (chosen)
        SetShownIds(shown);
    else
        ShowAll();
}

void ModCardList::ShowAll() {
    std::vector<std::int32_t> all(catalog != nullptr ? catalog->data.size() : 0);
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i] = static_cast<std::int32_t>(i);
    SetShownIds(std::move(all));
}

void ModCardList::SetShownIds(std::vector<std::int32_t> ids) {
    const std::size_t known = catalog != nullptr ? catalog->data.size() : 0;
    std::unordered_set<std::int32_t> seen;
    // With 3 mods in the catalog, {2, 5, 2, 0} becomes {2, 0}: 5 is out of range and the second 2
    // is a repeat. Having each id once lets ScrollToMod and CardOf take the first match as the
    // row.
    ids.erase(std::remove_if(ids.begin(), ids.end(),
                             [&](std::int32_t id) {
                                 return id < 0 || static_cast<std::size_t>(id) >= known ||
                                        !seen.insert(id).second;
                             }),
              ids.end());
    shown = std::move(ids);
    chosen = true;
    if (!started)
        return;
    list->SetRowCount(static_cast<int>(shown.size()));
    // Or-ed, so that a call made while the list is active does not drop a rebind still pending.
    rebindOnActivate = rebindOnActivate || !list->IsActive();
    const bool nowEmpty = shown.empty();
    if (emptyState != nullptr)
        emptyState->SetActive(nowEmpty);
    // `empty` starts false, so a first list with mods raises nothing, while a first empty one
    // raises true.
    if (nowEmpty != empty) {
        empty = nowEmpty;
        onEmptyChanged.Raise(empty);
    }
}

bool ModCardList::ScrollToMod(std::int32_t id) {
    const auto at = std::find(shown.begin(), shown.end(), id);
    if (at == shown.end() || list == nullptr)
        return false;
    list->ScrollToRow(static_cast<int>(at - shown.begin()));
    return true;
}

engine::SceneObject* ModCardList::CardOf(std::int32_t id) const {
    const auto at = std::find(shown.begin(), shown.end(), id);
    if (at == shown.end() || list == nullptr)
        return nullptr;
    return list->RowAt(static_cast<int>(at - shown.begin()));
}

void ModCardList::BindCard(int index, engine::SceneObject& card) const {
    if (index < 0 || static_cast<std::size_t>(index) >= shown.size())
        return;
    const std::int32_t id = shown[static_cast<std::size_t>(index)];
    const ModDescription& mod = catalog->GetByID(id);
    card.SetName("mod_" + std::to_string(id));
    if (auto* item = card.GetComponent<ModSelectScrollViewItem>())
        item->modId = id;
    if (engine::SceneObject* picture = card.Find("descriptionButton/picture")) {
        if (auto* image = picture->GetComponent<engine::Image>()) {
            // The card's colour stands in for its picture until the picture is decoded; a record
            // without one keeps the part's own placeholder.
            engine::Color placeholder;
            if (engine::TryParseColor(mod.cardColour, placeholder))
                image->SetPlaceholderColor(placeholder);
            if (image->sprite != mod.cardPicture)
                image->SetSprite(mod.cardPicture);
        }
    }
    SetKey(card, "descriptionButton/title", ModTitleKey(id));
    SetKey(card, "descriptionButton/versions", ModVersionsKey(id));
    // Runs last, when the card already carries this mod's name, id and texts.
    if (decorate)
        decorate(id, card);
}

void ModCardList::RefreshCards() {
    if (!started)
        return;
    if (list->IsActive())
        list->Rebind();
    else
        rebindOnActivate = true;
}

void ModCardList::OnActivate() {
    // After the list's own activation (it comes first on the node), which keeps its rows' ids.
    if (started && rebindOnActivate && list->IsActive()) {
        rebindOnActivate = false;
        list->Rebind();
    }
}

}  // namespace CoreV2::UI::Items
