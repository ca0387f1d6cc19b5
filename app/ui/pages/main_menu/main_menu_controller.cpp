/*
 * Connects the main menu's buttons and sound toggle to the windows and sounds managers, and fills
 * the row of new mods. Subscribe attaches the handlers, Enabled brings the toggle in line with the
 * sound setting on later activations, and the first frame makes the cards from the catalog and
 * card template held by the view. A missing button, toggle or row is skipped, while a missing
 * catalog or card template is logged.
 */
#include "app/ui/pages/main_menu/main_menu_controller.h"

#include <string>

#include "app/catalog/mod_descriptions_so.h"
#include "app/catalog/mod_text_keys.h"
#include "app/core/sounds_manager.h"
#include "app/navigation/windows_manager.h"
#include "app/ui/pages/main_menu/main_menu_view.h"
#include "engine/log/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_template.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"

namespace CoreV2::UI::MainMenu {

namespace {

// Lets a missing button pass: a null pointer gives an empty subscription, so the callers in
// Subscribe need no check of their own.
template <class Listener>
engine::Subscription ListenClick(engine::Button* button, Listener listener) {
    return button == nullptr ? engine::Subscription()
                             : button->onClick.Subscribe(std::move(listener));
}

}  // namespace

void MainMenuController::OnCreate() {
    BaseScreenController::OnCreate();
    // A view of another type gives null here, and the handlers, the toggle update and the cards
    // are then left out.
    currentView = dynamic_cast<MainMenuView*>(view);
}

void MainMenuController::Enabled() {
    BaseScreenController::Enabled();
    // A change made here comes back through OnSoundButtonClick, which stores the value just read,
    // so the toggle and the setting settle at once.
    if (IsStartPassed && currentView != nullptr && currentView->SoundButton() != nullptr)
        currentView->SoundButton()->SetIsOn(soundsManager->IsSoundOn());
}

void MainMenuController::Subscribe() {
    BaseScreenController::Subscribe();
    if (currentView == nullptr)
        return;
    ListenWhileActive(ListenClick(currentView->ModsButton(), [this] { OnModsButtonClick(); }));
    ListenWhileActive(
        ListenClick(currentView->InstructionsButton(), [this] { OnInstructionsButtonClick(); }));
    ListenWhileActive(
        ListenClick(currentView->PrivacyButton(), [this] { OnPrivacyButtonClick(); }));
    ListenWhileActive(
        ListenClick(currentView->SettingsButton(), [this] { OnSettingsButtonClick(); }));
    if (auto* toggle = currentView->SoundButton())
        ListenWhileActive(
            toggle->onValueChanged.Subscribe([this](bool on) { OnSoundButtonClick(on); }));
}

void MainMenuController::OnFirstFrame() {
    BaseScreenController::OnFirstFrame();
    // Made here and not in Enabled, which runs again on each return to the page and would add a
    // second set of cards.
    MakeNewModCards();
}

// Ends quietly when the page has no row. Once there is a row, the catalog and the card template
// are both required, and without either the row stays empty.
void MainMenuController::MakeNewModCards() {
    if (currentView == nullptr || currentView->NewMods() == nullptr)
        return;
    const std::shared_ptr<ModDescriptionsSO>& catalog = currentView->Catalog();
    const std::shared_ptr<engine::SceneTemplate>& card = currentView->NewModCard();
    if (catalog == nullptr || card == nullptr) {
        engine::log::Error("MainMenu: the row of the latest mods needs the catalog and the card");
        return;
    }
    // Newest first by the date of the last update (on one date the higher id first).
    for (const std::int32_t id : catalog->NewestFirst(kNewModsShown)) {
        const ModDescription& mod = catalog->GetByID(id);
        // Built anew for each card, so a picture set for one mod cannot carry over to the next mod
        // that has none.
        engine::PartOverrides values;
        // These values are what differs between cards: for id 7, the name newMod_7, the modId 7
        // and the title key from ModTitleKey(7).
        values.Set("", "name", "newMod_" + std::to_string(id))
            .Set("", "ModSelectScrollViewItem.modId", id)
            .Set("descriptionButton/title", "LocalizedText.key", ModTitleKey(id));
        // Without a picture of its own, the card keeps the sprite authored in the template.
        if (!mod.cardPicture.empty())
            values.Set("descriptionButton/picture", "Image.sprite", mod.cardPicture);
        OwnerScene().Instantiate(*card, *currentView->NewMods(), values);
    }
}

void MainMenuController::PlayClick() {
    soundsManager->PlayClick();
}

void MainMenuController::OnSoundButtonClick(bool isOn) {
    // Switching on is heard, switching off is silent.
    soundsManager->SetIsSoundOn(isOn);
    // The order matters: with the click before the switch, turning the sound on would be silent
    // and turning it off would be heard.
    soundsManager->PlayClick();
}

void MainMenuController::OnModsButtonClick() {
    PlayClick();
    windowsManager->ShowModsScreen();
}

void MainMenuController::OnInstructionsButtonClick() {
    PlayClick();
    windowsManager->ShowInstructionScreen();
}

void MainMenuController::OnPrivacyButtonClick() {
    PlayClick();
    windowsManager->ShowPolicyScreen();
}

void MainMenuController::OnSettingsButtonClick() {
    PlayClick();
    windowsManager->ShowSettingsPopup();
}

}  // namespace CoreV2::UI::MainMenu
