/*
 * Shows a list of pictures as panels of a pager and reports the last one shown to whoever opened
 * the page. Init reads the page data, empties the pager and fills it again; closing passes the
 * current panel to the stored callback and then goes back. Unsubscribe empties the pager too, so
 * the panel number has to be read before the page is left.
 */
#include "app/ui/pages/screenshot_viewer/screenshot_viewer_controller.h"

#include <algorithm>
#include <any>

#include "app/core/sounds_manager.h"
#include "app/ui/items/scroll_snap_image.h"
#include "app/ui/pages/screenshot_viewer/screenshot_viewer_view.h"
#include "engine/log/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/snap_pager.h"

namespace CoreV2::UI::ScreenshotViewer {

namespace {

template <class T>
T DataOr(const PageConfig& cfg, const std::string& key, T fallback) {
    const auto& data = cfg.PageData();
    auto found = data.find(key);
    if (found == data.end())
        return fallback;
    // The pointer form of any_cast gives null on a mismatch instead of throwing. The stored type
    // must match exactly: a bare lambda under "onClose", not wrapped in std::function<void(int)>,
    // is logged and replaced by the fallback.
    if (const T* value = std::any_cast<T>(&found->second))
        return *value;
    engine::log::Error("ScreenshotViewerController: \"" + key + "\" holds another type");
    return fallback;
}

}  // namespace

void ScreenshotViewerController::OnCreate() {
    BaseScreenController::OnCreate();
    currentView = dynamic_cast<ScreenshotViewerView*>(view);
    if (currentView == nullptr)
        engine::log::Error("ScreenshotViewerController: the page has no ScreenshotViewerView");
}

void ScreenshotViewerController::Enabled() {
    // Without this reset, a viewer shown again after a close would ignore its close button.
    closing = false;
    BaseScreenController::Enabled();
}

void ScreenshotViewerController::Subscribe() {
    BaseScreenController::Subscribe();
    if (currentView != nullptr && currentView->CloseButton() != nullptr)
        ListenWhileActive(
            currentView->CloseButton()->onClick.Subscribe([this] { OnCloseButtonClick(); }));
}

void ScreenshotViewerController::Unsubscribe() {
    Clean();
    BaseScreenController::Unsubscribe();
}

void ScreenshotViewerController::Init(std::shared_ptr<PageConfig> cfg) {
    BaseScreenController::Init(cfg);
    pictures = DataOr(*cfg, "pictures", std::vector<std::string>{});
    onClose = DataOr(*cfg, "onClose", std::function<void(int)>{});
    // Emptied before filling, or a second Init would add its panels after the old ones.
    Clean();
    Fill(cfg->TryReadInt("index").value_or(0));
}

void ScreenshotViewerController::Fill(int index) {
    if (currentView == nullptr || currentView->ScrollSnap() == nullptr ||
        currentView->ItemTemplate() == nullptr) {
        engine::log::Error("ScreenshotViewerController: no scrollSnap or itemTemplate");
        return;
    }
    engine::SnapPager* pager = currentView->ScrollSnap();
    for (const std::string& picture : pictures) {
        engine::SceneObject& panel = pager->AddPanel(*currentView->ItemTemplate());
        if (auto* item = panel.GetComponent<Items::ScrollSnapImage>())
            item->SetImage(picture);
    }
    // With 5 pictures, index 7 becomes 4 and index -2 becomes 0. The empty check is needed because
    // std::clamp must not get an upper bound of -1 below its lower bound of 0.
    if (!pictures.empty())
        pager->JumpToPanel(std::clamp(index, 0, static_cast<int>(pictures.size()) - 1));
}

void ScreenshotViewerController::Clean() {
    if (currentView == nullptr || currentView->ScrollSnap() == nullptr)
        return;
    engine::SnapPager* pager = currentView->ScrollSnap();
    engine::SceneObject* content = pager->Content();
    // The loop ends only if each RemoveLastPanel lowers ChildCount at once; a delayed removal
    // would keep it spinning.
    while (content != nullptr && content->ChildCount() > 0)
        pager->RemoveLastPanel();
}

bool ScreenshotViewerController::OnBackKey() {
    if (currentView != nullptr && CanPress(currentView->CloseButton()))
        OnCloseButtonClick();
    // Returns true even when the button could not be pressed and nothing closed.
    return true;
}

void ScreenshotViewerController::OnCloseButtonClick() {
    // A second tap before the page has gone back goes back no further.
    if (closing)
        return;
    closing = true;
    soundsManager->PlayClick();
    // A negative CurrentPanel is reported as 0, so the callback gets no negative index.
    if (onClose && currentView != nullptr && currentView->ScrollSnap() != nullptr)
        onClose(std::max(0, currentView->ScrollSnap()->CurrentPanel()));
    GoBack();
}

}  // namespace CoreV2::UI::ScreenshotViewer
