// PrivacyScreenView: the privacy page's widgets: the scroll view of the policy text, the fitter
// that sizes its content, the accept button and the ad choices button; the close button comes
// from its base.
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
    engine::Button* adChoicesButton = nullptr;  // opens the ad settings of the consent page

    engine::ScrollView* DescriptionScrollRect() const { return descriptionScrollRect; }
    engine::Button* AcceptButton() const { return acceptButton; }
    engine::ContentSizeFitter* ContentFitter() const { return contentFitter; }
    engine::Button* AdChoicesButton() const { return adChoicesButton; }
};

}  // namespace CoreV2::UI::PrivacyScreen
