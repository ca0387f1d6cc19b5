/*
 * Puts a picture on a pager panel and refits the panel's image to it, and registers the two item
 * components. The fitter is optional, but without an image nothing is shown and an error is
 * logged.
 */
#include "app/ui/items/scroll_snap_image.h"

#include "app/ui/fitters/image_auto_fit.h"
#include "app/ui/items/pager_prefetch.h"
#include "engine/log/log.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/snap_pager.h"
#include "engine/ui/ui_field_codecs.h"

namespace CoreV2::UI::Items {

void ScrollSnapImage::SetImage(const std::string& picture) {
    if (image == nullptr) {
        engine::log::Error("ScrollSnapImage: no image to show " + picture + " on");
        return;
    }
    // The picture is set first because SetAutoSize reads its size from the image; the other way
    // round, the fit would use the previous picture.
    image->SetSprite(picture);
    if (autoFit != nullptr)
        autoFit->SetAutoSize();
}

}  // namespace CoreV2::UI::Items

void RegisterItemComponents(engine::ComponentRegistry& registry) {
    using CoreV2::UI::Items::PagerPrefetch;
    using CoreV2::UI::Items::ScrollSnapImage;
    registry.Register<ScrollSnapImage>("ScrollSnapImage")
        .Field("image", &ScrollSnapImage::image)
        .Field("autoFit", &ScrollSnapImage::autoFit)
        .Field("button", &ScrollSnapImage::button);
    registry.Register<PagerPrefetch>("PagerPrefetch")
        .Field("pager", &PagerPrefetch::pager)
        .Field("reach", &PagerPrefetch::reach);
}
