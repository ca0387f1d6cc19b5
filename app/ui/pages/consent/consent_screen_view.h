// ConsentScreenView: the consent page's widgets: the two network toggles, the settings, accept and
// policy buttons, and the containers of the two sub-pages. UI thread only.
#pragma once

#include "app/ui/base/base_screen_view.h"
#include "app/ui/base/view_widgets.h"

namespace engine {
class Button;
class SceneObject;
class Toggle;
}  // namespace engine

namespace CoreV2::UI::ConsentScreen {

// The widgets, as (type, field, accessor).
#define CONSENT_SCREEN_VIEW_WIDGETS(WIDGET)                                                    \
    WIDGET(engine::Toggle*, admobToggle, AdmobToggle) /* on: personalised AdMob ads allowed */ \
    WIDGET(engine::Toggle*, unityAdsToggle, UnityAdsToggle) /* on: consent for Unity Ads */    \
    /* switches between the two sub-pages */                                                   \
    WIDGET(engine::Button*, settingsButton, SettingsButton)                                    \
    WIDGET(engine::Button*, acceptButton, AcceptButton)                                        \
    WIDGET(engine::Button*, admobPolicyButton, AdmobPolicyButton)                              \
    WIDGET(engine::Button*, unityPolicyButton, UnityPolicyButton)                              \
    WIDGET(engine::SceneObject*, mainSubPage, MainSubPage)         /* the consent text */      \
    WIDGET(engine::SceneObject*, settingsSubPage, SettingsSubPage) /* the toggles */           \
    /* shown with the toggles */                                                               \
    WIDGET(engine::SceneObject*, settingsTextHeader, SettingsTextHeader)

class ConsentScreenView : public BaseScreenView {
    MODSHELF_VIEW_WIDGETS(ConsentScreenView, CONSENT_SCREEN_VIEW_WIDGETS)
};

#undef CONSENT_SCREEN_VIEW_WIDGETS

}  // namespace CoreV2::UI::ConsentScreen
