#include "app/ui/items/scroll_snap_image.h"

#include "engine/scene/component_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_field_codecs.h"

void RegisterItemComponents(engine::ComponentRegistry& registry) {
    using CoreV2::UI::Items::ScrollSnapImage;
    registry.Register<ScrollSnapImage>("ScrollSnapImage").Field("image", &ScrollSnapImage::image);
}
