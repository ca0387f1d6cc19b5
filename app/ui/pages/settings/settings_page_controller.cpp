/*
 * Keeps three things in step: the pager's panel, the selected locale and the stored preference.
 * Init gathers the locales and panels, and UpdatePopup, a frame later, moves the pager to the
 * current locale. From then on the pager's centred event drives the commit through OnPanelCentered
 * and LangButtonClick, while the arrow buttons only ask the pager to move. currLocaleId is shared
 * by all these paths and decides which arrow can be pressed.
 */
#include "app/ui/pages/settings/settings_page_controller.h"

#include <string>

#include "app/core/sounds_manager.h"
#include "app/ui/pages/settings/settings_page_view.h"
#include "engine/i18n/localization_service.h"
#include "engine/log/log.h"
#include "engine/storage/preference_store.h"
#include "engine/ui/button.h"
#include "engine/ui/snap_pager.h"

namespace CoreV2::UI::SettingsPage {

void SettingsPageController::OnCreate() {
    BaseScreenControllerWithClose::OnCreate();
    currentView = dynamic_cast<SettingsPageView*>(view);
    if (currentView == nullptr)
        engine::log::Error("SettingsPageController: the page has no SettingsPageView");
}

void SettingsPageController::Subscribe() {
    BaseScreenControllerWithClose::Subscribe();
    if (currentView == nullptr)
        return;
    // The class has no Unsubscribe of its own, so listeners added here should go through
    // ListenWhileActive as these do.
    if (currentView->ScrollSnap() != nullptr)
        ListenWhileActive(currentView->ScrollSnap()->onPanelCentered.Subscribe(
            [this](int newPanel, int oldPanel) { OnPanelCentered(newPanel, oldPanel); }));
    if (currentView->NextButton() != nullptr)
        ListenWhileActive(
            currentView->NextButton()->onClick.Subscribe([this] { OnNextLangButtonClick(); }));
    if (currentView->PrevButton() != nullptr)
        ListenWhileActive(
            currentView->PrevButton()->onClick.Subscribe([this] { OnPrevLangButtonClick(); }));
}

int SettingsPageController::PanelCount() const {
    if (currentView == nullptr || currentView->ScrollSnap() == nullptr ||
        currentView->ScrollSnap()->Content() == nullptr)
        return 0;
    return static_cast<int>(currentView->ScrollSnap()->Content()->ChildCount());
}

bool SettingsPageController::HasLocale(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < availableLocales.size();
}

bool SettingsPageController::HasPanel(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < langTrans.size();
}

void SettingsPageController::Init(std::shared_ptr<PageConfig> cfg) {
    BaseScreenControllerWithClose::Init(cfg);
    availableLocales.clear();
    // Only addresses are kept, so the service's locales must stay in place while the page uses
    // them. UpdatePopup finds the selected locale by comparing these addresses, not the codes.
    for (const engine::Locale& locale : localization->AvailableLocales())
        availableLocales.push_back(&locale);
    const int panels = PanelCount();
    if (static_cast<std::size_t>(panels) != availableLocales.size()) {
        engine::log::Error("Language scroll snap child count not equals lang codes count -> " +
                           std::to_string(panels) + " " + std::to_string(availableLocales.size()));
    }
    // The panels are read once because BringToFront reorders the children. With panels A, B, C,
    // bringing A to the front leaves B, C, A, and a second reading would take index 0 for B.
    if (!langTransFilled && panels > 0) {
        langTransFilled = true;
        engine::SceneObject* content = currentView->ScrollSnap()->Content();
        for (const auto& child : content->Children())
            langTrans.push_back(child.get());
    }
    StartJob(WaitInitJob());
}

engine::Routine SettingsPageController::WaitInitJob() {
    co_await engine::NextFrame();
    UpdatePopup();
}

void SettingsPageController::UpdatePopup() {
    const engine::Locale* selected = localization->SelectedLocale();
    for (std::size_t i = 0; i < availableLocales.size(); ++i) {
        if (availableLocales[i] != selected)
            continue;
        const int index = static_cast<int>(i);
        // A locale without a panel leaves the pager where it is.
        if (HasPanel(index)) {
            // This branch only positions the pager; it does not itself set or save a locale.
            GoToPanel(index);
            currLocaleId = index;
            BringToFront(index);
        }
        ResetButtons();
        return;
    }
    // Reached when no locale is selected or the selected one is not in the list. The first locale
    // is then both shown and committed, unless the list is empty.
    engine::log::Warning("Unknown lang code -> " + (selected != nullptr ? selected->code : "") +
                         "\nResetting to default");
    if (availableLocales.empty())
        return;
    GoToPanel(0);
    LangButtonClick(availableLocales[0]);
    currLocaleId = 0;
    BringToFront(0);
    ResetButtons();
}

void SettingsPageController::OnPanelCentered(int newPanelID, int oldPanelID) {
    (void)oldPanelID;
    // Set before the checks, so the arrows follow the pager even where nothing is committed. With
    // 4 panels and 3 locales, resting on panel 3 saves nothing but still switches the next button
    // off.
    currLocaleId = newPanelID;
    // A panel without a locale (or a locale without a panel) commits nothing.
    if (HasLocale(newPanelID) && HasPanel(newPanelID)) {
        BringToFront(newPanelID);
        LangButtonClick(availableLocales[static_cast<std::size_t>(newPanelID)]);
    }
    ResetButtons();
}

void SettingsPageController::LangButtonClick(const engine::Locale* locale) {
    soundsManager->PlayClick();
    localization->SetSelectedLocale(locale);
    // The selection is read back from the service, so the saved code is that of the locale it
    // really holds, not simply of the one passed in.
    const engine::Locale* selected = localization->SelectedLocale();
    preferences->SetString(kLocaleKey, selected != nullptr ? selected->code : "");
    preferences->Flush();
}

void SettingsPageController::OnNextLangButtonClick() {
    // With 3 panels, index 1 moves to 2, and at 2 the test 3 <= 2 stops it; without panels the
    // bound is -1 and nothing moves. The index changes before the pager reports, so two quick
    // presses ask for two panels further.
    if (currLocaleId + 1 <= PanelCount() - 1) {
        ++currLocaleId;
        GoToPanel(currLocaleId);
    }
}

void SettingsPageController::OnPrevLangButtonClick() {
    if (currLocaleId - 1 >= 0) {
        --currLocaleId;
        GoToPanel(currLocaleId);
    }
}

void SettingsPageController::ResetButtons() {
    engine::Button* next = currentView != nullptr ? currentView->NextButton() : nullptr;
    engine::Button* prev = currentView != nullptr ? currentView->PrevButton() : nullptr;
    // Both arrows are switched on first so that leaving an end frees its arrow again. With 3
    // panels, index 2 then switches next off, index 0 switches previous off, and index 1 leaves
    // both on.
    if (next != nullptr)
        next->SetPressable(true);
    if (prev != nullptr)
        prev->SetPressable(true);
    if (currLocaleId == PanelCount() - 1) {
        if (next != nullptr)
            next->SetPressable(false);
    } else if (currLocaleId == 0) {
        if (prev != nullptr)
            prev->SetPressable(false);
    }
}

void SettingsPageController::BringToFront(int index) {
    if (!HasPanel(index))
        return;
    engine::SceneObject* panel = langTrans[static_cast<std::size_t>(index)];
    // Sibling indices start at 0, so among 3 panels the last place is 2. langTrans is left alone
    // and still maps each index to its panel.
    if (panel->Parent() != nullptr)
        panel->SetSiblingIndex(panel->Parent()->ChildCount() - 1);
}

void SettingsPageController::GoToPanel(int index) {
    if (currentView != nullptr && currentView->ScrollSnap() != nullptr)
        currentView->ScrollSnap()->GoToPanel(index);
}

}  // namespace CoreV2::UI::SettingsPage
