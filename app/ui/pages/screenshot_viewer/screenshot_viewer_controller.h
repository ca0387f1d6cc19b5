// ScreenshotViewerController: shows a mod's screenshots full screen in a pager, from the one
// tapped on the description page; the close button and the back key go back to that page, which
// is told the screenshot shown last. UI thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ui/base/base_screen_controller.h"

namespace CoreV2::UI::ScreenshotViewer {

class ScreenshotViewerView;

class ScreenshotViewerController : public BaseScreenController {
  public:
    // The page's view, typed; null when the page carries a view of another class.
    ScreenshotViewerView* currentView = nullptr;

    // Reads "pictures" (asset paths), "index" (the picture to start at) and "onClose" (told the
    // picture shown when the viewer closes; may be absent). The pager is filled anew.
    void Init(std::shared_ptr<PageConfig> cfg) override;
    // The back key closes the viewer while its close button can be pressed.
    bool OnBackKey() override;
    // The click sound, the caller told the picture on show, then back.
    void OnCloseButtonClick();

  protected:
    void OnCreate() override;
    void Enabled() override;
    void Subscribe() override;
    // Drops the listeners and empties the pager: the panels exist only while the viewer shows.
    void Unsubscribe() override;

  private:
    void Fill(int index);
    void Clean();

    std::vector<std::string> pictures;
    std::function<void(int)> onClose;
    bool closing = false;
};

}  // namespace CoreV2::UI::ScreenshotViewer
