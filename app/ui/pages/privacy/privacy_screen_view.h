// PrivacyScreenView: the privacy page's widgets: the scroll view of the policy text, the fitter
// that sizes its content, the accept button and the ad choices button; the close button comes
// from its base.
// UI thread only.
#pragma once

#include "app/ui/base/base_screen_view_with_header.h"
#include "app/ui/base/view_widgets.h"

namespace engine {
class ContentSizeFitter;
class ScrollView;
}  // namespace engine

namespace CoreV2::UI::PrivacyScreen {

// The widgets, as (type, field, accessor).
#define PRIVACY_SCREEN_VIEW_WIDGETS(WIDGET)                                   \
    WIDGET(engine::ScrollView*, descriptionScrollRect, DescriptionScrollRect) \
    WIDGET(engine::Button*, acceptButton, AcceptButton)                       \
    WIDGET(engine::ContentSizeFitter*, contentFitter, ContentFitter)          \
    /* opens the ad settings of the consent page */                           \
    WIDGET(engine::Button*, adChoicesButton, AdChoicesButton)

class PrivacyScreenView : public BaseScreenViewWithHeader {
    MODSHELF_VIEW_WIDGETS(PrivacyScreenView, PRIVACY_SCREEN_VIEW_WIDGETS)
};

#undef PRIVACY_SCREEN_VIEW_WIDGETS

}  // namespace CoreV2::UI::PrivacyScreen
