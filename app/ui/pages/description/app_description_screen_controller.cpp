/*
 * Runs a mod's description page: Init turns the requested id into a picture list, fills the
 * screenshot pager and sets the texts. modId and currData hold the current mod for the pager, the
 * texts and the click handlers. Unsubscribe empties the pager, and Enabled can start a job that
 * waits a frame and fills it again if it is still empty. returnPanel carries the screenshot last
 * seen in the viewer over to that job, which jumps to it.
 */
#include "app/ui/pages/description/app_description_screen_controller.h"

#include <string>

#include "app/catalog/mod_descriptions_so.h"
#include "app/catalog/mod_images_so.h"
#include "app/catalog/mod_text_keys.h"
#include "app/core/app_core.h"
#include "app/core/sounds_manager.h"
#include "app/navigation/windows_manager.h"
#include "app/ui/items/scroll_snap_image.h"
#include "app/ui/pages/description/app_description_screen_view.h"
#include "app/ui/pages/description/mod_listing.h"
#include "engine/i18n/localization_service.h"
#include "engine/log/log.h"
#include "engine/scene/asset_store.h"
#include "engine/scene/load_error.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/snap_pager.h"
#include "engine/ui/text.h"

namespace CoreV2::UI::AppDescriptionScreen {

void AppDescriptionScreenController::OnCreate() {
    BaseScreenControllerWithHeader::OnCreate();
    currentView = dynamic_cast<AppDescriptionScreenView*>(view);
    // TakeImagesFromCatalog uses currentView without a test, so it is called only when the cast
    // succeeded.
    if (currentView == nullptr)
        engine::log::Error(
            "AppDescriptionScreenController: the page has no AppDescriptionScreenView");
    else
        TakeImagesFromCatalog();
}

// A list the view already holds is kept. Otherwise imagesFromCatalog tells ImagesOf that a null
// slot means "not loaded yet" and may be filled on demand.
void AppDescriptionScreenController::TakeImagesFromCatalog() {
    if (!currentView->imagesData.empty() || appCore == nullptr || !appCore->modDescriptions)
        return;
    // One slot per mod, each loaded when its mod is first shown: a catalog of hundreds costs
    // nothing until its pages open.
    currentView->imagesData.assign(appCore->modDescriptions->data.size(), nullptr);
    imagesFromCatalog = true;
}

// Needs an id that IsKnownId accepts, since the slot is indexed without a check. The slot is taken
// by reference, so a loaded list stays in the view and later calls reuse it.
std::shared_ptr<ModImagesSO> AppDescriptionScreenController::ImagesOf(std::int32_t id) {
    auto& slot = currentView->imagesData[static_cast<std::size_t>(id)];
    if (slot == nullptr && imagesFromCatalog) {
        const ModDescription& mod = appCore->modDescriptions->GetByID(id);
        try {
            if (mod.images.empty())
                throw engine::LoadError("the catalog record names no screenshot list");
            slot = OwnerScene().Assets().Load<ModImagesSO>(mod.images);
        } catch (const std::exception& e) {
            engine::log::Error("AppDescriptionScreenController: mod " + std::to_string(id) + ": " +
                               e.what());
            // An empty list instead of null keeps later calls from repeating the failed load and
            // its error.
            slot = std::make_shared<ModImagesSO>();
        }
    }
    return slot;
}

void AppDescriptionScreenController::Enabled() {
    BaseScreenControllerWithHeader::Enabled();
    if (currentView != nullptr && currentView->ContentScroll() != nullptr)
        currentView->ContentScroll()->SetNormalizedPosition({0.0f, 1.0f});
    if (IsStartPassed) {
        // An earlier refill is stopped first, so that two jobs do not work on the same pager and
        // fitter.
        refillJob.Kill();
        refillJob = StartJob(DoWithDelayJob());
    }
}

void AppDescriptionScreenController::Disabled() {
    // A refill still waiting would fill the pager of a hidden page, and a later opening would
    // add its own pictures behind those. Stopped between its two steps, it leaves the fitter on.
    if (refillJob.IsRunning()) {
        refillJob.Kill();
        if (currentView != nullptr && currentView->ContentSizeFitter() != nullptr)
            currentView->ContentSizeFitter()->SetEnabled(true);
    }
    BaseScreenControllerWithHeader::Disabled();
}

void AppDescriptionScreenController::Subscribe() {
    BaseScreenControllerWithHeader::Subscribe();
    if (currentView != nullptr && currentView->NextButton() != nullptr)
        ListenWhileActive(
            currentView->NextButton()->onClick.Subscribe([this] { OnInstallButtonClick(); }));
}

void AppDescriptionScreenController::Unsubscribe() {
    CleanScrollSnap();
    BaseScreenControllerWithHeader::Unsubscribe();
}

// Goes by the view's picture slots, not the catalog: with 3 slots, ids 0 to 2 pass and 3 fails.
bool AppDescriptionScreenController::IsKnownId(std::int32_t id) const {
    return currentView != nullptr && id >= 0 &&
           static_cast<std::size_t>(id) < currentView->ImagesData().size();
}

void AppDescriptionScreenController::Init(std::shared_ptr<PageConfig> cfg) {
    BaseScreenControllerWithHeader::Init(cfg);
    modId = cfg->ReadInt("id");
    // The remembered panel belongs to the mod shown before this request, so it must not move the
    // new mod's pager.
    returnPanel.reset();
    if (IsKnownId(modId)) {
        currData = ImagesOf(modId);
        InitializeScrollSnap();
    } else {
        // Showing another mod's pictures under this mod's title would be wrong, so the pager
        // stays empty; the texts still name the requested mod.
        engine::log::Error("Incorrect page ID -> " + std::to_string(modId));
        // With currData null, the refill job leaves the pager alone and a screenshot click does
        // nothing.
        currData.reset();
        CleanScrollSnap();
    }
    SetTexts();
}

void AppDescriptionScreenController::SetTexts() {
    if (currentView == nullptr)
        return;
    if (currentView->HeaderText() != nullptr)
        currentView->HeaderText()->SetText(
            localization->GetString(tKey, ModTextKey(headKey, modId)));
    if (currentView->DescriptionText() != nullptr)
        currentView->DescriptionText()->SetText(
            localization->GetString(tKey, ModTextKey(descKey, modId)));
    // The listing has its own range test because IsKnownId goes by the view's picture slots, which
    // need not match the catalog in number. An id outside the catalog is passed on as a null
    // record.
    if (currentView->Listing() != nullptr) {
        const bool inCatalog =
            appCore != nullptr && appCore->modDescriptions && modId >= 0 &&
            static_cast<std::size_t>(modId) < appCore->modDescriptions->data.size();
        currentView->Listing()->Show(
            inCatalog ? &appCore->modDescriptions->GetByID(modId) : nullptr, *localization);
    }
    // Raised on each call that has a view, so listeners can hear the same id more than once: from
    // Init and again from the refill job.
    onModShown.Raise(modId);
}

// Appends one panel per picture without clearing the pager, so it must be empty beforehand or the
// screenshots pile up.
void AppDescriptionScreenController::InitializeScrollSnap() {
    engine::log::Warning("ISS");
    if (currData == nullptr && IsKnownId(modId))
        currData = ImagesOf(modId);
    if (currData == nullptr || currentView == nullptr)
        return;
    engine::SnapPager* pager = currentView->ScrollSnap();
    const auto& tmpl = currentView->ItemTemplate();
    if (pager == nullptr || tmpl == nullptr) {
        engine::log::Error("AppDescriptionScreenController: no scrollSnap or itemTemplate");
        return;
    }
    for (int i = 0; i < currData->Count(); ++i) {
        engine::SceneObject& panel = pager->AddPanel(*tmpl);
        if (auto* item = panel.GetComponent<CoreV2::UI::Items::ScrollSnapImage>()) {
            item->SetImage(currData->GetByID(i));
            // The index is captured by value, so the third panel still reports 2 after the loop
            // has ended.
            if (item->button != nullptr)
                ListenWhileActive(
                    item->button->onClick.Subscribe([this, i] { OnScreenshotClick(i); }));
        } else
            engine::log::Error(
                "AppDescriptionScreenController: the item template has no "
                "ScrollSnapImage");
    }
}

// Removes panels through the pager rather than from the content node, so that the pager takes part
// in each removal.
void AppDescriptionScreenController::CleanScrollSnap() {
    if (currentView == nullptr || currentView->ScrollSnap() == nullptr)
        return;
    engine::SnapPager* pager = currentView->ScrollSnap();
    engine::SceneObject* content = pager->Content();
    if (content == nullptr)
        return;
    // Each removal destroys the last panel at once, so the count drops and the loop ends.
    while (content->ChildCount() > 0)
        pager->RemoveLastPanel();
    engine::log::Warning("CLEAN -> " + std::to_string(content->ChildCount()));
}

engine::Routine AppDescriptionScreenController::DoWithDelayJob() {
    if (currData != nullptr && currentView != nullptr) {
        engine::ContentSizeFitter* fitter = currentView->ContentSizeFitter();
        // Off during the wait and the filling; the same fitter is switched on again at the end.
        if (fitter != nullptr)
            fitter->SetEnabled(false);
        co_await engine::NextFrame();
        engine::SnapPager* pager = currentView->ScrollSnap();
        // Tested after the wait, since Init may have filled the pager in the meantime; a second
        // filling would show each screenshot twice.
        if (pager != nullptr && pager->Content() != nullptr && pager->Content()->ChildCount() == 0)
            InitializeScrollSnap();
        // Back from the viewer: at the screenshot it showed last.
        if (pager != nullptr && returnPanel && *returnPanel < pager->PanelCount())
            pager->JumpToPanel(*returnPanel);
        // Dropped even when the jump was skipped, so that an old index does not move the pager at
        // a later opening.
        returnPanel.reset();
        if (fitter != nullptr)
            fitter->SetEnabled(true);
    }
    // Outside the test above, so a mod with no picture list still gets its texts, and without the
    // wait.
    SetTexts();
}

void AppDescriptionScreenController::OnInstallButtonClick() {
    soundsManager->PlayClick();
    windowsManager->ShowVersionsPopup(modId);
}

// Passes the whole list and the clicked index, and keeps the index the viewer reports back for
// DoWithDelayJob. If 1 was clicked and 3 comes back, the refill jumps to panel 3, provided the
// pager has at least four panels.
void AppDescriptionScreenController::OnScreenshotClick(int index) {
    if (currData == nullptr)
        return;
    soundsManager->PlayClick();
    windowsManager->ShowScreenshotViewer(currData->data, index,
                                         Guard([this](int shown) { returnPanel = shown; }));
}

// Once IsClosing is true only the base handler runs, so repeated close events do not empty the
// pager again from here.
void AppDescriptionScreenController::OnCloseEvent() {
    if (!IsClosing()) {
        engine::log::Warning("ON CLOSE");
        CleanScrollSnap();
    }
    BaseScreenControllerWithHeader::OnCloseEvent();
}

}  // namespace CoreV2::UI::AppDescriptionScreen
