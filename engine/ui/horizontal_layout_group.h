// HorizontalLayoutGroup: places the children of its node left to right. UI thread only.
#pragma once

#include "engine/ui/layout_group.h"

namespace engine {

class HorizontalLayoutGroup : public LayoutGroup {
  public:
    HorizontalLayoutGroup() : LayoutGroup(LayoutAxis::Horizontal) {}
};

}  // namespace engine
