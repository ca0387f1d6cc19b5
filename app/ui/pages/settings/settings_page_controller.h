// SettingsPageController: the language choice. Panel i of the pager stands for the i-th locale
// of the localization service; whichever panel the pager comes to rest on becomes the app's
// language at once and is saved under "locale" (flushed), which the start-up restores. The next
// and previous buttons only move the pager; the commit comes with the pager's report.
//
// A template whose panel count differs from the locale count is reported at each opening; an
// index that exists in only one of the two lists is not acted upon, and with no locales at all
// the page commits nothing. UI thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "app/ui/base/base_screen_controller_with_close.h"
#include "engine/scene/signal.h"

namespace engine {
class LocalizationService;
class PreferenceStore;
class SceneObject;
struct Locale;
}  // namespace engine

namespace CoreV2::UI::SettingsPage {

class SettingsPageView;

class SettingsPageController : public BaseScreenControllerWithClose {
  public:
    static constexpr std::string_view kLocaleKey = "locale";

    SettingsPageView* currentView = nullptr;
    // Injected.
    engine::LocalizationService* localization = nullptr;
    engine::PreferenceStore* preferences = nullptr;

    // Reads the locales, reports a count mismatch, keeps the panels' first order (once) and,
    // a frame later, moves the pager to the selected locale.
    void Init(std::shared_ptr<PageConfig> cfg) override;

    std::int32_t CurrLocaleId() const { return currLocaleId; }
    const std::vector<engine::SceneObject*>& LangTrans() const { return langTrans; }

  protected:
    void OnCreate() override;
    void Subscribe() override;

  private:
    void OnPanelCentered(int newPanelID, int oldPanelID);
    void UpdatePopup();
    void LangButtonClick(const engine::Locale* locale);
    void OnNextLangButtonClick();
    void OnPrevLangButtonClick();
    void ResetButtons();
    engine::Routine WaitInitJob();

    // The number of panels: the children of the pager's content (0 without a pager).
    int PanelCount() const;
    bool HasLocale(int index) const;
    bool HasPanel(int index) const;
    // Draws langTrans[index] above the other panels; the pager's numbering does not change.
    void BringToFront(int index);
    void GoToPanel(int index);

    std::vector<const engine::Locale*> availableLocales;
    std::int32_t currLocaleId = 0;
    std::vector<engine::SceneObject*> langTrans;
    bool langTransFilled = false;
};

}  // namespace CoreV2::UI::SettingsPage
