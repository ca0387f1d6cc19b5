#include "app/ui/fitters/image_auto_fit.h"

#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_layout.h"

void ImageAutoFit::OnCreate() {
    rectTransform = &Object().Rect();
    image = GetComponent<engine::Image>();
}

void ImageAutoFit::SetAutoSize() {
    if (image == nullptr || rectTransform == nullptr)
        return;
    const engine::Size picture = image->PictureSize();
    // No picture reads as 0 x 0, whose ratio 0 / 0 would make the size NaN.
    if (picture.w <= 0.0f && picture.h <= 0.0f)
        return;
    float width = 0.0f;
    float height = 0.0f;
    if (picture.w <= 0.0f) {
        // No width: the box's height, at no width.
        height = neededHeight;
    } else {
        const float ratio = picture.h / picture.w;
        // The width at the box's full height; without bound for a picture of no height.
        const float widthAtFullHeight = ratio > 0.0f ? neededHeight / ratio : neededWidth + 1.0f;
        if (neededWidth < widthAtFullHeight) {
            width = neededWidth;
            height = ratio * neededWidth;
        } else {
            width = widthAtFullHeight;
            height = neededHeight;
        }
    }
    engine::RectLayout::SetSizeWithCurrentAnchors(Object(), engine::LayoutAxis::Horizontal, width);
    engine::RectLayout::SetSizeWithCurrentAnchors(Object(), engine::LayoutAxis::Vertical, height);
}
