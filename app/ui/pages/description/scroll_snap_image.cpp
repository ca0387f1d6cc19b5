/*
 * Puts a picture on the panel's image and refits it.
 */
#include "app/ui/pages/description/scroll_snap_image.h"

#include "app/ui/utils/image_auto_fit.h"
#include "engine/log/log.h"
#include "engine/ui/image.h"

namespace CoreV2::UI::Items {

void ScrollSnapImage::SetImage(const std::string& picture) {
    if (image == nullptr) {
        engine::log::Error("ScrollSnapImage: no image to show " + picture + " on");
        return;
    }
    // The new sprite is set before the fit, which has to work from this picture's proportions, not
    // the previous one's.
    image->SetSprite(picture);
    if (autoFit != nullptr)
        autoFit->SetAutoSize();
}

}  // namespace CoreV2::UI::Items
