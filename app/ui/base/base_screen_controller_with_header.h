// BaseScreenControllerWithHeader: the controller of a page with a header; it closes as a page
// with a close button does and adds nothing, so that templates can name the kind of page.
// UI thread only.
#pragma once

#include "app/ui/base/base_screen_controller_with_close.h"

namespace CoreV2::UI {

class BaseScreenControllerWithHeader : public BaseScreenControllerWithClose {};

}  // namespace CoreV2::UI
