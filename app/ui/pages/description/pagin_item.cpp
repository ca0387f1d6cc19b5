/*
 * Passes clicks of the button on its own node to the owner's handler, along with the item's
 * number.
 */
#include "app/ui/pages/description/pagin_item.h"

#include "app/core/sounds_manager.h"
#include "engine/log/log.h"
#include "engine/ui/button.h"

namespace CoreV2::UI::Items {

void PaginItem::OnCreate() {
    button = GetComponent<engine::Button>();
    if (button == nullptr) {
        engine::log::Error("PaginItem: no Button on " + Object().Name());
        return;
    }
    listener = button->onClick.Subscribe([this] { OnItemBtnClick(); });
}

void PaginItem::SetSelected(bool value) {
    if (overlayGo != nullptr)
        overlayGo->SetActive(value);
}

void PaginItem::OnItemBtnClick() {
    soundsManager->PlayClick();
    // The overlay goes on before the handler runs, so the owner has the last word on the
    // selection.
    SetSelected(true);
    if (OnItemClick)
        OnItemClick(id);
}

}  // namespace CoreV2::UI::Items
