/*
 * Decides per axis whether the fitter applies: it must be switched on, active and set to
 * PreferredSize.
 */
#include "engine/ui/content_size_fitter.h"

namespace engine {

bool ContentSizeFitter::FitsHorizontally() const {
    return enabled && IsActive() && horizontalFit == FitMode::PreferredSize;
}

bool ContentSizeFitter::FitsVertically() const {
    return enabled && IsActive() && verticalFit == FitMode::PreferredSize;
}

}  // namespace engine
