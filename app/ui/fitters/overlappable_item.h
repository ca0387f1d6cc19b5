// OverlappableItem: a box collider paired with the layout node it sits on. Plain value;
// UI thread only.
#pragma once

namespace engine {
class BoxCollider;
class SceneObject;
}  // namespace engine

class OverlappableItem {
  public:
    // `coll` may be null: both fields are then empty.
    explicit OverlappableItem(engine::BoxCollider* coll);

    engine::SceneObject* itemTrans = nullptr;
    engine::BoxCollider* itemCollider = nullptr;
};
