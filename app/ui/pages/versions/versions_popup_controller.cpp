/*
 * Shows the versions text of one mod and leads to its install page, by way of an ad unless the mod
 * is already unlocked. Init supplies the mod id that the text, the unlock check and the install
 * page share. A click then either opens that page at once or goes through the ad popup, whose
 * callback posts the unlock and the wait back to this controller.
 */
#include "app/ui/pages/versions/versions_popup_controller.h"

#include "app/catalog/mod_text_keys.h"
#include "app/core/app_core.h"
#include "app/core/sounds_manager.h"
#include "app/navigation/windows_manager.h"
#include "app/ui/pages/versions/versions_popup_view.h"
#include "engine/i18n/localization_service.h"
#include "engine/log/log.h"
#include "engine/ui/button.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/text.h"

namespace CoreV2::UI::VersionsPopup {

void VersionsPopupController::OnCreate() {
    BaseScreenControllerWithHeader::OnCreate();
    currentView = dynamic_cast<VersionsPopupView*>(view);
    if (currentView == nullptr)
        engine::log::Error("VersionsPopupController: the page has no VersionsPopupView");
}

// WaitJob leaves the overlay active when it opens the install page, so each activation has to hide
// it; otherwise it would still cover a popup shown again.
void VersionsPopupController::Enabled() {
    BaseScreenControllerWithHeader::Enabled();
    if (currentView != nullptr && currentView->WaitPage() != nullptr)
        currentView->WaitPage()->SetActive(false);
}

void VersionsPopupController::Subscribe() {
    BaseScreenControllerWithHeader::Subscribe();
    if (currentView != nullptr && currentView->InstallButton() != nullptr)
        ListenWhileActive(
            currentView->InstallButton()->onClick.Subscribe([this] { OnSettingsButtonClick(); }));
}

bool VersionsPopupController::OnBackKey() {
    if (currentView != nullptr && currentView->WaitPage() != nullptr &&
        currentView->WaitPage()->ActiveInHierarchy()) {
        return true;
    }
    return BaseScreenControllerWithHeader::OnBackKey();
}

void VersionsPopupController::Init(std::shared_ptr<PageConfig> request) {
    // The base gets its own reference before the move leaves request empty, which is why the id is
    // then read through cfg.
    BaseScreenControllerWithHeader::Init(request);
    cfg = std::move(request);
    modId = cfg->ReadInt("id");
    InitText();
}

void VersionsPopupController::InitText() {
    if (currentView == nullptr)
        return;
    if (currentView->VersionsText() != nullptr)
        currentView->VersionsText()->SetText(
            localization->GetString(kTranslationsTable, ModVersionsKey(modId)));
    StartJob(UpdateScrollView());
}

// InitText returns early when there is no view, so currentView is not checked here. Both fitters
// go off at once, the text fitter comes on after one frame and the scroll fitter after two.
engine::Routine VersionsPopupController::UpdateScrollView() {
    engine::ContentSizeFitter* text = currentView->TextSizeFitter();
    engine::ContentSizeFitter* scroll = currentView->ScrollViewSizeFitter();
    if (text != nullptr)
        text->SetEnabled(false);
    if (scroll != nullptr)
        scroll->SetEnabled(false);
    co_await engine::NextFrame();
    if (text != nullptr)
        text->SetEnabled(true);
    co_await engine::NextFrame();
    if (scroll != nullptr)
        scroll->SetEnabled(true);
}

void VersionsPopupController::OnSettingsButtonClick() {
    soundsManager->PlayClick();
    if (appCore->IsUnlocked(modId)) {
        windowsManager->ShowInstallModScreen(modId);
        return;
    }
    // The ad flow may call back on an ad network's thread: the callback only posts the unlock
    // and the wait, which are dropped if this popup is destroyed first.
    auto onOk = [this, poster = Poster(), id = modId] {
        // The id was copied at the click, so the unlock goes to the mod on show then, even if Init
        // has since changed modId.
        poster.Post([this, id] {
            appCore->Unlock(id);
            StartJob(WaitJob());
        });
    };
    windowsManager->ShowWatchAdPopup(std::move(onOk), {});
}

engine::Routine VersionsPopupController::WaitJob() {
    if (currentView != nullptr && currentView->WaitPage() != nullptr)
        currentView->WaitPage()->SetActive(true);
    co_await engine::WaitSeconds(waitSeconds);
    windowsManager->ShowInstallModScreen(modId);
}

}  // namespace CoreV2::UI::VersionsPopup
