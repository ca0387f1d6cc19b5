// PrivacyScreenView: the privacy page's widgets: the scroll view of the policy text, the fitter
// that sizes its content, and the accept button; the close button comes from its base.
// UI thread only.
#pragma once

#include "app/ui/base/base_screen_view_with_header.h"

namespace engine {
class ContentSizeFitter;
class ScrollView;
}  // namespace engine

namespace CoreV2::UI::PrivacyScreen {

class PrivacyScreenView : public BaseScreenViewWithHeader {
  public:
    // Authored.
    engine::ScrollView* descriptionScrollRect = nullptr;
    engine::Button* acceptButton = nullptr;
    engine::ContentSizeFitter* contentFitter = nullptr;

    engine::ScrollView* DescriptionScrollRect() const { return descriptionScrollRect; }
    engine::Button* AcceptButton() const { return acceptButton; }
    engine::ContentSizeFitter* ContentFitter() const { return contentFitter; }
};

}  // namespace CoreV2::UI::PrivacyScreen
