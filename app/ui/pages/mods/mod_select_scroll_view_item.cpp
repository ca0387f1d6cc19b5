/*
 * Opens a mod's description page when its list entry is tapped. modId is read at the tap, so a
 * reused card given another id opens that mod without a new subscription.
 */
#include "app/ui/pages/mods/mod_select_scroll_view_item.h"

#include "app/core/sounds_manager.h"
#include "app/navigation/windows_manager.h"
#include "engine/log/log.h"
#include "engine/ui/button.h"

namespace CoreV2::UI::Items {

void ModSelectScrollViewItem::OnFirstFrame() {
    if (descriptionButton == nullptr) {
        engine::log::Error("ModSelectScrollViewItem: mod " + std::to_string(modId) +
                           " has no descriptionButton");
        return;
    }
    // An active listener is kept, so one tap is not handled twice.
    if (!listener.Active())
        listener = descriptionButton->onClick.Subscribe([this] { OnDescriptionButtonClick(); });
}

void ModSelectScrollViewItem::OnDescriptionButtonClick() {
    soundsManager->PlayClick();
    windowsManager->ShowModDescriptionScreen(modId);
}

}  // namespace CoreV2::UI::Items
