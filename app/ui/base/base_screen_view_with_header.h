// BaseScreenViewWithHeader: the view of a page with a header; it adds nothing to the view with a
// close button, so that templates can name the kind of page they are. UI thread only.
#pragma once

#include "app/ui/base/base_screen_view_with_close.h"

namespace CoreV2::UI {

class BaseScreenViewWithHeader : public BaseScreenViewWithClose {};

}  // namespace CoreV2::UI
