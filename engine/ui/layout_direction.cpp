/*
 * Stores the direction flag and marks the scene dirty only on a real change.
 */
#include "engine/ui/layout_direction.h"

#include "engine/scene/scene_changes.h"

namespace engine {

void LayoutDirection::SetRightToLeft(bool value) {
    if (value == rightToLeft)
        return;
    rightToLeft = value;
    SceneChanges::MarkDirty();
}

}  // namespace engine
