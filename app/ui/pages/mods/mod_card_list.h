// ModCardList: the mods list's cards, made from the catalog: one card per mod shown, built from
// the card part by a RecyclingList that keeps only the cards near the screen and reuses them as
// the list scrolls. Shows the whole catalog in id order until told to show a subset. UI thread
// only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/signal.h"

class ModDescriptionsSO;

namespace engine {
class RecyclingList;
class SceneObject;
}  // namespace engine

namespace CoreV2::UI::Items {

// A card shows one mod: its root is named "mod_<id>" and carries the ModSelectScrollViewItem of
// that id, "descriptionButton/picture" shows the record's cardPicture (its cardColour until the
// picture is decoded), "descriptionButton/title"
// and "descriptionButton/versions" the mod's title and versions texts. A reused card is bound
// again, so a card always shows the mod its name says.
class ModCardList : public engine::Component {
  public:
    // Authored: the catalog ("data/mods.json"), the list that makes the cards, and a node shown
    // while no mod is shown (optional; a search puts its "nothing found" line there).
    std::shared_ptr<ModDescriptionsSO> catalog;
    engine::RecyclingList* list = nullptr;
    engine::SceneObject* emptyState = nullptr;

    // Shows the mods `ids`, in that order (a search result, a filter, newest first); ids that are
    // not in the catalog, and repeats, are left out. The list keeps its scroll position within
    // the new length; call ScrollToMod or scroll to the top when a new order starts afresh.
    void SetShownIds(std::vector<std::int32_t> ids);
    // Every mod of the catalog, in id order: what the list shows at first.
    void ShowAll();
    const std::vector<std::int32_t>& ShownIds() const { return shown; }

    // Raised with true when the list becomes empty and with false when it shows mods again,
    // after `emptyState` has been shown or hidden.
    engine::Signal<bool> onEmptyChanged;

    // Called after a card is bound to mod `id`, so that the page can add what it knows of the
    // mod (its fit for the player's game, whether the player has it); the card is measured after.
    using CardDecorator = std::function<void(std::int32_t id, engine::SceneObject& card)>;
    void SetCardDecorator(CardDecorator decorator) { decorate = std::move(decorator); }
    // Binds the cards in use again, as after a change of what the decorator adds.
    void RefreshCards();

    // Scrolls the card of mod `id` into view, building it; false when the mod is not shown.
    bool ScrollToMod(std::int32_t id);
    // The card showing mod `id`, or null when it has none now (not shown, or far off screen).
    engine::SceneObject* CardOf(std::int32_t id) const;

  protected:
    void OnCreate() override;
    // Binds again what changed while the page was hidden: the list binds nothing while inactive.
    void OnActivate() override;

  private:
    void BindCard(int index, engine::SceneObject& card) const;

    std::vector<std::int32_t> shown;
    CardDecorator decorate;
    bool rebindOnActivate = false;
    bool chosen = false;  // SetShownIds has been called
    bool empty = false;
    bool started = false;
};

}  // namespace CoreV2::UI::Items
