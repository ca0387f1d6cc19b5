/*
 * Takes the node from the collider, so both start out matching.
 */
#include "app/ui/fitters/overlappable_item.h"

#include "engine/ui/box_collider.h"

OverlappableItem::OverlappableItem(engine::BoxCollider* coll)
    : itemTrans(coll != nullptr ? &coll->Object() : nullptr), itemCollider(coll) {}
