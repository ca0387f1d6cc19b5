// WindowsManager: the page navigator. Creates each kind of page once from its template, shows,
// hides and goes back between pages, and keeps the back stack of page types. UI thread only.
//
// Drawing order: the pages root's children are kept as [pages][authored children, such as the
// loading page][popups: Message, Saving, Consent, Versions, WatchAds]. Each page shown goes last
// in its group, so a popup covers the page beneath it and the consent page covers the loading
// page, whatever order the instances were created in.
//
// A popup that replaces the page beneath it (`overPrevious` false) keeps a still picture of that
// page, taken just before the page is hidden and drawn where it was (PageStills), so the popup's
// dimmed ground shows the page while the back stack stays as it is. Closing the popup frees it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/navigation/page.h"
#include "app/navigation/page_config.h"
#include "app/navigation/page_stills.h"
#include "app/navigation/page_templates.h"
#include "app/navigation/page_type.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/back_key_router.h"

class IBasePage;

namespace engine {
class Texture;
class UiSystem;
}  // namespace engine

class WindowsManager : public engine::Component {
  public:
    // Authored with the start scene.
    engine::SceneObject* pagesRoot = nullptr;  // parent of every page instance
    // Which template serves which type; first match wins. The registered templates follow the
    // authored entries (the start scene authors none).
    std::vector<Page> pages;
    // Injected: the templates the page folders registered. Each becomes an entry of `pages` when
    // its page is first requested, after the authored entries, so an authored entry wins.
    const PageTemplates* pageTemplates = nullptr;
    // Injected when the platform has a back key: the page on top of the back stack takes it
    // (IBasePage::OnBackKey), while the navigator is active.
    engine::BackKeyRouter* backKeys = nullptr;
    // Injected when the platform draws: what takes the stills of the pages popups replace.
    engine::UiSystem* ui = nullptr;

    // Shows the page of cfg->PageType() and passes it `cfg`. With `overPrevious` false the current
    // page is hidden first (it stays on the back stack); with true the page covers it.
    void ShowWindow(std::shared_ptr<PageConfig> cfg, bool overPrevious);
    // Hides the page on top of the back stack; the stack is unchanged.
    void HideCurrent();
    // Hides the instance of `type` and pops the top entry of the back stack, whatever it holds.
    // Nothing happens for a type that was never shown.
    void HideWindow(PageType type);
    // Pops the top entry, hides its page and shows the page of the new top again, without Init.
    void GoBack();

    void ShowMainScreen();
    void ShowSettingsPopup();
    void ShowConsentPage(std::function<void()> onConsentShown);
    // The consent page again, later in the run, on its settings sub-page with the stored choices;
    // saving there goes back to the page that opened it.
    void ShowConsentSettings();
    void HideConsentPage();
    void ShowPolicyScreen();
    void ShowInstructionScreen();
    void ShowModsScreen();
    void ShowModDescriptionScreen(int id);
    void ShowInstallModScreen(int id);
    void HideInstallModScreen();
    // The install-result page after the add-on was handed to the game.
    void ShowInstallModResultScreen();
    // The install-result page after a manual save, naming the file written into Downloads
    // (empty when unknown). The page reads "road" ("saved") and "savedFile".
    void ShowInstallModSavedScreen(const std::string& savedFileName);
    void HideInstallModResultScreen();
    void ShowWatchAdPopup(std::function<void()> onOkCallback,
                          std::function<void()> onCancelCallback);
    void ShowVersionsPopup(int id);
    // The screenshots `pictures` (asset paths) full screen, starting at `index`; `onClose` is
    // told the screenshot shown when the viewer closes.
    void ShowScreenshotViewer(std::vector<std::string> pictures, int index,
                              std::function<void(int)> onClose);
    void ShowSavingPopup();
    void HideSavingPopup();
    void ShowUniversalMessage(const std::string& localizedKey);
    void HideUniversalMessage();

    // The back stack, bottom first (what the automation's `stack` condition reads).
    const std::vector<PageType>& PagesStack() const { return pagesStack; }
    // The instance created for `type`, or null; for inspection only: the navigator owns it.
    engine::SceneObject* OpenedPage(PageType type) const;
    // The still the popup of `type` shows beneath it, or null; for inspection only.
    const engine::Texture* StillOf(PageType type) const { return stills.StillOf(type); }

    // A press of the back key: handed to the controller of the page on top of the back stack when
    // that page is shown; not taken when no page is (the system's).
    bool TakeBackKey();

  protected:
    void OnActivate() override;
    void OnDeactivate() override;

  private:
    // The entry that serves `type`: the first of `pages`, else the registered template, loaded
    // now and kept in `pages`. Null when neither serves it.
    const Page* FindPage(PageType type);
    // The instance of `type`, built on first request; null (with the error logged) when no
    // template serves the type or building it failed.
    engine::SceneObject* CreatePage(PageType type);
    // Moves a page just shown to the end of its group among the pages root's children.
    void PlaceShownPage(PageType type, engine::SceneObject& instance);

    // Shows the still of the topmost shown page that has one beneath it (after every change).
    void PlaceStill();

    std::map<PageType, engine::SceneObject*> openedPages;
    std::vector<PageType> pagesStack;
    PageStills stills;
    engine::BackKeyRouter::Registration backKeyTaker;
};
