// BaseScreenView: the base of every page view. A view only exposes the page's widgets; this base
// holds whether the bottom banner belongs on the page. UI thread only.
#pragma once

#include "engine/scene/component.h"

namespace CoreV2::UI {

class BaseScreenView : public engine::Component {
  public:
    // Authored; true unless the template turns the banner off for the page.
    bool withBanner = true;

    bool WithBanner() const { return withBanner; }
};

}  // namespace CoreV2::UI
