// Small unstyled templates of the real pages: the controller and view of each page with its
// widgets as plain nodes named after the view's fields. UI thread only.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "tests/app/ui/page_world.h"

namespace pages_testing {

// `isOn` is the authored state, which a page has before any stored choice is applied to it.
inline nlohmann::json ToggleNode(const std::string& name, bool isOn) {
    return {{"name", name}, {"components", {{{"type", "Toggle"}, {"isOn", isOn}}}}};
}
// The brace depth decides the JSON type: a list made up of pairs that start with a string becomes
// an object, and the extra level around it makes "components" an array. With one level less,
// "components" would be a single object.
inline nlohmann::json TextNode(const std::string& name) {
    return {{"name", name}, {"components", {{{"type", "Text"}}}}};
}
inline nlohmann::json EmptyNode(const std::string& name) {
    return {{"name", name}};
}
// A button whose label (its look's label graphic) is a localized text of `key`.
inline nlohmann::json LabelledButtonNode(const std::string& path, const std::string& key) {
    // The node needs only the last part of the path, while the look needs all of it to find the
    // label. For a path without a slash, rfind gives npos, and npos + 1 wraps to 0, so the whole
    // string is the name: "acceptButton" gives the node "acceptButton" and the label path
    // "acceptButton/label".
    const std::string name = path.substr(path.rfind('/') + 1);
    return {{"name", name},
            {"components", {{{"type", "Button"}, {"labelGraphic", path + "/label"}}}},
            {"children",
             {{{"name", "label"},
               {"components", {{{"type", "Text"}}, {{"type", "LocalizedText"}, {"key", key}}}}}}}};
}

// The loading page as the start scene carries it, under the pages root.
inline nlohmann::json LoadingNode() {
    // This page belongs to the start scene, so its widget path starts at the scene's root; the
    // templates below give paths from the page's own node. The node has to sit under "Pages" for
    // the path to resolve.
    return PageNode(
        "Loading",
        {{{"type", "LoadingScreenController"}},
         {{"type", "LoadingScreenView"}, {"progressText", "Pages/Loading/progressText"}}},
        {TextNode("progressText")});
}

// The defaults matter to the tests: accepting without touching a toggle stores exactly these
// positions, AdMob on as "0" and Unity Ads off as "false".
inline nlohmann::json ConsentTemplate(bool admobOn = true, bool unityOn = false) {
    // Each path in the view must match the nesting of the nodes below, and the tests look widgets
    // up by the same paths, so moving a node means changing all three. The sub-pages carry no
    // active flag here; the page's code picks the one to show.
    return PageNode("Consent",
                    {{{"type", "ConsentScreenController"}},
                     {{"type", "ConsentScreenView"},
                      {"admobToggle", "settingsSubPage/admobToggle"},
                      {"unityAdsToggle", "settingsSubPage/unityAdsToggle"},
                      {"settingsButton", "settingsButton"},
                      {"acceptButton", "acceptButton"},
                      {"admobPolicyButton", "settingsSubPage/admobPolicyButton"},
                      {"unityPolicyButton", "settingsSubPage/unityPolicyButton"},
                      {"mainSubPage", "mainSubPage"},
                      {"settingsSubPage", "settingsSubPage"},
                      {"settingsTextHeader", "settingsTextHeader"}}},
                    {EmptyNode("settingsTextHeader"),
                     EmptyNode("mainSubPage"),
                     {{"name", "settingsSubPage"},
                      {"children",
                       {ToggleNode("admobToggle", admobOn), ToggleNode("unityAdsToggle", unityOn),
                        ButtonNode("admobPolicyButton"), ButtonNode("unityPolicyButton")}}},
                     ButtonNode("settingsButton"),
                     LabelledButtonNode("acceptButton", "consent_accept")});
}

// `soundAuthoredOn` can disagree with the sound switch on purpose: the first showing leaves the
// toggle as authored, and a test relies on that.
inline nlohmann::json MainMenuTemplate(bool soundAuthoredOn = true) {
    // Keep the order of the two components, because the main menu test adds its extra fields by
    // index, through components[1]. Despite its name, "soundButton" is a Toggle, and tests fetch
    // it as one.
    return PageNode(
        "MainMenu",
        {{{"type", "MainMenuController"}},
         {{"type", "MainMenuView"},
          {"modsButton", "modsButton"},
          {"instructionsButton", "instructionsButton"},
          {"privacyButton", "privacyButton"},
          {"settingsButton", "settingsButton"},
          {"soundButton", "soundButton"}}},
        {ButtonNode("modsButton"), ButtonNode("instructionsButton"), ButtonNode("privacyButton"),
         ButtonNode("settingsButton"), ToggleNode("soundButton", soundAuthoredOn)});
}

// The smallest page with a widget of its own: one text and one button to confirm it.
inline nlohmann::json MessageTemplate() {
    return PageNode("Message",
                    {{{"type", "UniversalMessageController"}},
                     {{"type", "UniversalMessageView"},
                      {"messageText", "messageText"},
                      {"yesButton", "yesButton"}}},
                    {TextNode("messageText"), ButtonNode("yesButton")});
}

inline nlohmann::json HelpTemplate() {
    // The node is named after the page type, not after its Help controller; tests expect
    // "Instruction" in the page stack.
    return PageNode(
        "Instruction",
        {{{"type", "HelpScreenController"}},
         {{"type", "HelpScreenView"}, {"closeButton", "closeButton"}, {"policyBtn", "policyBtn"}}},
        {ButtonNode("closeButton"), ButtonNode("policyBtn")});
}

inline nlohmann::json PrivacyTemplate() {
    // The fitter is on the scroll view's content node, not on the scroll view, so its path goes
    // one level deeper than the others. The "adChoicesButton" opens the consent page on top of
    // this one, which the consent tests use to change choices later.
    return PageNode("Privacy",
                    {{{"type", "PrivacyScreenController"}},
                     {{"type", "PrivacyScreenView"},
                      {"closeButton", "closeButton"},
                      {"descriptionScrollRect", "descriptionScrollRect"},
                      {"acceptButton", "acceptButton"},
                      {"contentFitter", "descriptionScrollRect/content"},
                      {"adChoicesButton", "adChoicesButton"}}},
                    {ButtonNode("closeButton"),
                     {{"name", "descriptionScrollRect"},
                      {"components", {{{"type", "ScrollView"}}}},
                      {"children",
                       {{{"name", "content"},
                         {"components",
                          {{{"type", "ContentSizeFitter"}, {"verticalFit", "PreferredSize"}}}}}}}},
                     ButtonNode("acceptButton"),
                     ButtonNode("adChoicesButton")});
}

// Serves every page of the app that has a template here.
inline void AddAppPages(PageWorld& world) {
    // Uses the default toggles, AdMob on and Unity Ads off. The consent tests store the opposite,
    // so a toggle showing the stored choice cannot be mistaken for one left as authored.
    world.AddPage(PageType::Consent, ConsentTemplate());
    // Has to stay the second page added: the main menu test removes the entry at index 1 to put
    // its own menu in place.
    world.AddPage(PageType::MainMenu, MainMenuTemplate());
    world.AddPage(PageType::Message, MessageTemplate());
    world.AddPage(PageType::Instruction, HelpTemplate());
    world.AddPage(PageType::Privacy, PrivacyTemplate());
    // Pages of later work stand as plain pages.
    for (PageType type : {PageType::Mods, PageType::Settings}) {
        // The node takes its name from the page type, so the stack shows "Mods" and "Settings" as
        // the main menu test expects. With only the base controller and view, these pages can be
        // opened and left but have no widgets.
        world.AddPage(type, PageNode(PageTypeName(type), {{{"type", "BaseScreenController"}},
                                                          {{"type", "BaseScreenView"}}}));
    }
}

}  // namespace pages_testing
