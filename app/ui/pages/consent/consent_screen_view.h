// ConsentScreenView: the consent page's widgets: the two network toggles, the settings, accept and
// policy buttons, and the containers of the two sub-pages. UI thread only.
#pragma once

#include "app/ui/base/base_screen_view.h"

namespace engine {
class Button;
class SceneObject;
class Toggle;
}  // namespace engine

namespace CoreV2::UI::ConsentScreen {

class ConsentScreenView : public BaseScreenView {
  public:
    // Authored.
    engine::Toggle* admobToggle = nullptr;     // on: personalised AdMob ads allowed
    engine::Toggle* unityAdsToggle = nullptr;  // on: consent for Unity Ads
    engine::Button* settingsButton = nullptr;  // switches between the two sub-pages
    engine::Button* acceptButton = nullptr;
    engine::Button* admobPolicyButton = nullptr;
    engine::Button* unityPolicyButton = nullptr;
    engine::SceneObject* mainSubPage = nullptr;         // the consent text
    engine::SceneObject* settingsSubPage = nullptr;     // the toggles
    engine::SceneObject* settingsTextHeader = nullptr;  // shown with the toggles

    engine::Toggle* AdmobToggle() const { return admobToggle; }
    engine::Toggle* UnityAdsToggle() const { return unityAdsToggle; }
    engine::Button* SettingsButton() const { return settingsButton; }
    engine::Button* AcceptButton() const { return acceptButton; }
    engine::Button* AdmobPolicyButton() const { return admobPolicyButton; }
    engine::Button* UnityPolicyButton() const { return unityPolicyButton; }
    engine::SceneObject* MainSubPage() const { return mainSubPage; }
    engine::SceneObject* SettingsSubPage() const { return settingsSubPage; }
    engine::SceneObject* SettingsTextHeader() const { return settingsTextHeader; }
};

}  // namespace CoreV2::UI::ConsentScreen
