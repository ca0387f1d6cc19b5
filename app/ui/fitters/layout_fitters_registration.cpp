/*
 * Ties each fitter class to the name and field names the registry uses for it; the box size is
 * registered as plain fields, while the canvas scaler is injected.
 */
#include "app/ui/fitters/layout_fitters_registration.h"

#include "app/ui/fitters/image_auto_fit.h"
#include "app/ui/fitters/safe_zone_fitter.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/canvas_scaler.h"

void RegisterLayoutFitterComponents(engine::ComponentRegistry& registry) {
    registry.Register<SafeZoneFitter>("SafeZoneFitter")
        .Inject(&SafeZoneFitter::canvasScaler, "CanvasScaler");
    registry.Register<ImageAutoFit>("ImageAutoFit")
        .Field("neededWidth", &ImageAutoFit::neededWidth)
        .Field("neededHeight", &ImageAutoFit::neededHeight);
}
