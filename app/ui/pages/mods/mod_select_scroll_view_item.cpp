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
    if (listener == 0)
        listener = descriptionButton->onClick.Add([this] { OnDescriptionButtonClick(); });
}

void ModSelectScrollViewItem::OnDestroy() {
    if (descriptionButton != nullptr && listener != 0)
        descriptionButton->onClick.Remove(listener);
    listener = 0;
}

void ModSelectScrollViewItem::OnDescriptionButtonClick() {
    if (soundsManager != nullptr)
        soundsManager->PlayClick();
    if (windowsManager != nullptr)
        windowsManager->ShowModDescriptionScreen(modId);
}

}  // namespace CoreV2::UI::Items
