/*
 * Copies the scaler's two safe-area anchors onto the node once, at creation; without a scaler it
 * logs an error and leaves the node alone.
 */
#include "app/ui/fitters/safe_zone_fitter.h"

#include "engine/log/log.h"
#include "engine/ui/canvas_scaler.h"

void SafeZoneFitter::OnCreate() {
    if (canvasScaler == nullptr) {
        engine::log::Error("SafeZoneFitter on " + Object().Name() +
                           ": no screen to fit; the anchors stay as authored");
        return;
    }
    engine::RectTransform& rect = Object().Rect();
    rect.anchorMin = canvasScaler->SafeAnchorMin();
    rect.anchorMax = canvasScaler->SafeAnchorMax();
}
