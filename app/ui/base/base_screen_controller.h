// BaseScreenController: the base of every page controller. It finds the page's view, holds the
// three injected services, turns the page's activation and deactivation into Subscribe() and
// Unsubscribe(), goes back through the navigator and shows or hides the banner after the view's
// flag. UI thread only.
#pragma once

#include <memory>
#include <vector>

#include "app/navigation/i_base_page.h"
#include "engine/loop/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/signal.h"

class WindowsManager;

namespace engine {
class Button;
}

namespace CoreV2::Core {
class SoundsManager;
}
namespace CoreV2::Ads {
class AdsManager;
}

namespace CoreV2::UI {

class BaseScreenView;

class BaseScreenController : public engine::Component, public IBasePage {
  public:
    // Injected, required: never null once the page is loaded.
    WindowsManager* windowsManager = nullptr;
    CoreV2::Core::SoundsManager* soundsManager = nullptr;
    CoreV2::Ads::AdsManager* adsManager = nullptr;

    // False until the page's first frame: tells its first activation, which comes before its
    // first Init, from later ones.
    bool IsStartPassed = false;

    // The request of each opening; the base reads nothing.
    void Init(std::shared_ptr<PageConfig> cfg) override;
    // The back key on a page with no back control of its own (the saving popup, the consent
    // page): the page takes the press and nothing happens, so a phone does not leave the app
    // while a choice or some work is under way. Pages with a back or close control do what it
    // does; the main menu leaves the press to the system.
    bool OnBackKey() override;

    // Asks the navigator to go back.
    void GoBack();
    // Shows the bottom banner when the view wants it, else hides it.
    void CheckBanner();

    // The first BaseScreenView on the page's root; null when it has none.
    BaseScreenView* View() const { return view; }

    // Whether a tap could press `button`: it is set, shown and pressable. The back key presses a
    // page's back control only then.
    static bool CanPress(const engine::Button* button);

  protected:
    // Creation step: finds the view. Derived controllers run this first, then keep their typed
    // view in their own currentView.
    void OnCreate() override;
    // First-frame step: sets IsStartPassed.
    void OnFirstFrame() override;
    void OnDestroy() override {}

    // Each activation runs Enabled(), each deactivation Disabled(); pages override those two.
    void OnActivate() final { Enabled(); }
    void OnDeactivate() final { Disabled(); }

    virtual void Enabled();
    virtual void Disabled();
    // Adds the page's widget listeners, each kept with ListenWhileActive(); derived pages call
    // the base first.
    virtual void Subscribe() {}
    // Drops the listeners kept with ListenWhileActive(); derived pages that override it call the
    // base last.
    virtual void Unsubscribe() { activeListeners.clear(); }
    // Keeps `subscription` until the next Unsubscribe(), which the deactivation runs.
    void ListenWhileActive(engine::Subscription subscription);
    // Waits for the end of the current frame, then goes back.
    virtual engine::Routine GoBackJob();

    BaseScreenView* view = nullptr;

  private:
    std::vector<engine::Subscription> activeListeners;
};

}  // namespace CoreV2::UI
