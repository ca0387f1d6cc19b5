#include "app/ui/pages/description/scroll_snap_image.h"

#include "engine/log/log.h"
#include "engine/ui/image.h"

namespace CoreV2::UI::Items {

void ScrollSnapImage::SetImage(const std::string& picture) {
    if (image == nullptr) {
        engine::log::Error("ScrollSnapImage: no image to show " + picture + " on");
        return;
    }
    image->preserveAspect = true;
    image->SetSprite(picture);
}

}  // namespace CoreV2::UI::Items
