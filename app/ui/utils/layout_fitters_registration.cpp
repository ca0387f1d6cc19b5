/*
 * Registers two layout components by name: the safe-zone fitter receives its canvas scaler by
 * injection, while the image fitter exposes its needed width and height as named fields.
 */
#include "app/ui/utils/layout_fitters_registration.h"

#include "app/ui/utils/image_auto_fit.h"
#include "app/ui/utils/safe_zone_fitter.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/canvas_scaler.h"

void RegisterLayoutFitterComponents(engine::ComponentRegistry& registry) {
    registry.Register<SafeZoneFitter>("SafeZoneFitter")
        .Inject("canvasScaler", &SafeZoneFitter::canvasScaler, "CanvasScaler");
    registry.Register<ImageAutoFit>("ImageAutoFit")
        .Field("neededWidth", &ImageAutoFit::neededWidth)
        .Field("neededHeight", &ImageAutoFit::neededHeight);
}
