#include "app/ui/fitters/safe_zone_fitter.h"

#include "engine/ui/canvas_scaler.h"

void SafeZoneFitter::OnCreate() {
    engine::RectTransform& rect = Object().Rect();
    rect.anchorMin = canvasScaler->SafeAnchorMin();
    rect.anchorMax = canvasScaler->SafeAnchorMax();
}
