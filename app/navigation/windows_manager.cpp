#include "app/navigation/windows_manager.h"

#include <algorithm>
#include <exception>

#include "app/navigation/back_key_ranks.h"
#include "app/navigation/i_base_page.h"
#include "app/navigation/page_config_builder.h"
#include "engine/log/log.h"
#include "engine/scene/asset_store.h"
#include "engine/scene/load_error.h"
#include "engine/scene/scene.h"

namespace {

// Popups are drawn as cards over the page they cover, so they stay above every other page.
bool DrawsAbovePages(PageType type) {
    switch (type) {
        case PageType::Message:
        case PageType::Saving:
        case PageType::Consent:
        case PageType::Versions:
        case PageType::WatchAds:
            return true;
        default:
            return false;
    }
}

void LogMissingTemplate(PageType type) {
    engine::log::Error("Cannot find prefab for type <" + PageTypeName(type) +
                       "> or type is incorrect!");
}

}  // namespace

void WindowsManager::OnActivate() {
    if (backKeys != nullptr)
        backKeyTaker =
            backKeys->Add(BackKeyRanks::kNavigatorPage, [this] { return TakeBackKey(); });
}

void WindowsManager::OnDeactivate() {
    backKeyTaker.Reset();
}

bool WindowsManager::TakeBackKey() {
    if (pagesStack.empty())
        return false;
    engine::SceneObject* top = OpenedPage(pagesStack.back());
    if (top == nullptr || !top->ActiveInHierarchy())
        return false;
    auto* controller = top->GetComponent<IBasePage>();
    return controller != nullptr && controller->OnBackKey();
}

engine::SceneObject* WindowsManager::OpenedPage(PageType type) const {
    auto it = openedPages.find(type);
    return it == openedPages.end() ? nullptr : it->second;
}

void WindowsManager::ShowWindow(std::shared_ptr<PageConfig> cfg, bool overPrevious) {
    if (cfg == nullptr) {
        engine::log::Error("WindowsManager.ShowWindow: no page request given");
        return;
    }
    const PageType type = cfg->PageType();
    // A popup drawn in place of the page beneath it pictures that page while it is still shown.
    std::shared_ptr<const engine::Texture> still;
    if (!overPrevious && DrawsAbovePages(type) && !pagesStack.empty() && pagesRoot != nullptr) {
        engine::SceneObject* beneath = OpenedPage(pagesStack.back());
        if (beneath != nullptr && beneath->ActiveInHierarchy())
            still = PageStills::Take(ui, *pagesRoot);
    }
    if (!overPrevious)
        HideCurrent();

    engine::SceneObject* instance = OpenedPage(type);
    if (instance != nullptr) {
        // An inactive page gets its activation step before Init; an active one (a popup shown
        // again) gets nothing, so it is not subscribed twice.
        instance->SetActive(true);
        pagesStack.push_back(type);
    } else {
        // A page hidden above stays hidden and on top of the stack when this fails.
        instance = CreatePage(type);
        if (instance == nullptr) {
            PlaceStill();
            return;
        }
        openedPages[type] = instance;
        pagesStack.push_back(type);
    }

    PlaceShownPage(type, *instance);
    if (!overPrevious && DrawsAbovePages(type))
        stills.Keep(type, std::move(still));
    PlaceStill();

    if (auto* controller = instance->GetComponent<IBasePage>()) {
        // A request the page cannot read (a missing or mistyped mandatory key) ends that page's
        // Init only: the failure is logged, the page stays shown and on the stack, and the
        // caller's own sequence goes on instead of the error escaping into a button handler.
        try {
            controller->Init(std::move(cfg));
        } catch (const std::exception& e) {
            engine::log::Error(PageTypeName(type) + " page: Init failed: " + e.what());
        }
    }
}

const Page* WindowsManager::FindPage(PageType type) {
    for (const Page& page : pages) {
        if (page.type == type)
            return &page;
    }
    const std::string* path = pageTemplates != nullptr ? pageTemplates->Find(type) : nullptr;
    if (path == nullptr)
        return nullptr;
    // A registered template is read on the page's first request, so the start reads only the
    // templates of the pages it shows. One that does not load leaves its page unserved: the entry
    // kept without a template makes later requests log the missing template, without reading the
    // file again.
    std::shared_ptr<engine::SceneTemplate> loaded;
    try {
        loaded = OwnerScene().Assets().Load<engine::SceneTemplate>(*path);
    } catch (const std::exception& e) {
        engine::log::Error("Cannot load the template of the page " + PageTypeName(type) + ": " +
                           e.what());
    }
    pages.push_back({type, std::move(loaded)});
    return &pages.back();
}

engine::SceneObject* WindowsManager::CreatePage(PageType type) {
    const Page* entry = FindPage(type);
    // Held here: a page built inside Instantiate may load another template into `pages`.
    const std::shared_ptr<engine::SceneTemplate> pageTemplate =
        entry != nullptr ? entry->PageTemplate : nullptr;
    if (pageTemplate == nullptr) {
        LogMissingTemplate(type);
        return nullptr;
    }
    if (pagesRoot == nullptr) {
        engine::log::Error("WindowsManager has no pagesRoot to create the page " +
                           PageTypeName(type) + " under");
        return nullptr;
    }
    try {
        // Creation and activation steps run inside Instantiate, before Init.
        engine::SceneObject& made = OwnerScene().Instantiate(*pageTemplate, *pagesRoot);
        made.SetName(PageTypeName(type));
        return &made;
    } catch (const std::exception& e) {
        // Any failure, not only a load error, ends here: page creation runs inside button
        // handlers, which must never see an exception.
        engine::log::Error("Cannot create the page " + PageTypeName(type) + ": " + e.what());
        return nullptr;
    } catch (...) {
        engine::log::Error("Cannot create the page " + PageTypeName(type) + ": unknown error");
        return nullptr;
    }
}

void WindowsManager::PlaceShownPage(PageType type, engine::SceneObject& instance) {
    if (instance.Parent() == nullptr || instance.Parent() != pagesRoot)
        return;
    if (DrawsAbovePages(type)) {
        instance.SetSiblingIndex(pagesRoot->ChildCount() - 1);
        return;
    }
    // Right after the last other page, counted among the children without this one: before the
    // authored children (the loading page) and the popups.
    const std::size_t own = instance.SiblingIndex();
    std::size_t target = 0;
    for (const auto& [otherType, other] : openedPages) {
        if (other == &instance || DrawsAbovePages(otherType) || other->Parent() != pagesRoot)
            continue;
        std::size_t index = other->SiblingIndex();
        if (index > own)
            --index;
        target = std::max(target, index + 1);
    }
    instance.SetSiblingIndex(target);
}

void WindowsManager::HideCurrent() {
    if (pagesStack.empty())
        return;
    if (engine::SceneObject* top = OpenedPage(pagesStack.back()))
        top->SetActive(false);
    PlaceStill();
}

void WindowsManager::HideWindow(PageType type) {
    engine::SceneObject* instance = OpenedPage(type);
    if (instance == nullptr)
        return;
    // The stack is not searched: the app hides the page it has just put on top.
    if (!pagesStack.empty())
        pagesStack.pop_back();
    instance->SetActive(false);
    stills.Free(type);
    PlaceStill();
}

void WindowsManager::GoBack() {
    if (pagesStack.empty())
        return;
    PageType top = pagesStack.back();
    pagesStack.pop_back();
    if (engine::SceneObject* instance = OpenedPage(top))
        instance->SetActive(false);
    // The popup closes: its still goes with it.
    stills.Free(top);
    // Shown again with the state it had: no Init.
    if (!pagesStack.empty()) {
        if (engine::SceneObject* below = OpenedPage(pagesStack.back()))
            below->SetActive(true);
    }
    PlaceStill();
}

void WindowsManager::PlaceStill() {
    if (pagesRoot != nullptr)
        stills.Place(pagesStack, openedPages, *pagesRoot);
}

void WindowsManager::ShowMainScreen() {
    ShowWindow(PageConfigBuilder(PageType::MainMenu).Build(), false);
}

void WindowsManager::ShowSettingsPopup() {
    ShowWindow(PageConfigBuilder(PageType::Settings).Build(), false);
}

void WindowsManager::ShowConsentPage(std::function<void()> onConsentShown) {
    ShowWindow(PageConfigBuilder(PageType::Consent)
                   .AddCallback("onClose", std::move(onConsentShown))
                   .Build(),
               false);
}

void WindowsManager::ShowConsentSettings() {
    ShowWindow(PageConfigBuilder(PageType::Consent).AddData("subPage", "settings").Build(), false);
}

void WindowsManager::HideConsentPage() {
    HideWindow(PageType::Consent);
}

void WindowsManager::ShowPolicyScreen() {
    ShowWindow(PageConfigBuilder(PageType::Privacy).Build(), false);
}

void WindowsManager::ShowInstructionScreen() {
    ShowWindow(PageConfigBuilder(PageType::Instruction).Build(), false);
}

void WindowsManager::ShowModsScreen() {
    ShowWindow(PageConfigBuilder(PageType::Mods).Build(), false);
}

void WindowsManager::ShowModDescriptionScreen(int id) {
    ShowWindow(PageConfigBuilder(PageType::ModDescription).AddData("id", id).Build(), false);
}

void WindowsManager::ShowInstallModScreen(int id) {
    ShowWindow(PageConfigBuilder(PageType::Install).AddData("id", id).Build(), false);
}

void WindowsManager::HideInstallModScreen() {
    HideWindow(PageType::Install);
}

void WindowsManager::ShowInstallModResultScreen() {
    HideWindow(PageType::Install);
    ShowWindow(PageConfigBuilder(PageType::InstallResult).Build(), false);
}

void WindowsManager::ShowInstallModSavedScreen(const std::string& savedFileName) {
    HideWindow(PageType::Install);
    ShowWindow(PageConfigBuilder(PageType::InstallResult)
                   .AddData("road", "saved")
                   .AddData("savedFile", savedFileName)
                   .Build(),
               false);
}

void WindowsManager::HideInstallModResultScreen() {
    HideWindow(PageType::InstallResult);
}

void WindowsManager::ShowWatchAdPopup(std::function<void()> onOkCallback,
                                      std::function<void()> onCancelCallback) {
    // Both keys always go in, even for empty callbacks.
    ShowWindow(PageConfigBuilder(PageType::WatchAds)
                   .AddCallback("onOk", std::move(onOkCallback))
                   .AddCallback("onCancel", std::move(onCancelCallback))
                   .Build(),
               false);
}

void WindowsManager::ShowVersionsPopup(int id) {
    ShowWindow(PageConfigBuilder(PageType::Versions).AddData("id", id).Build(), false);
}

void WindowsManager::ShowScreenshotViewer(std::vector<std::string> pictures, int index,
                                          std::function<void(int)> onClose) {
    ShowWindow(PageConfigBuilder(PageType::ScreenshotViewer)
                   .AddData("pictures", std::move(pictures))
                   .AddData("index", index)
                   .AddData("onClose", std::move(onClose))
                   .Build(),
               false);
}

void WindowsManager::ShowSavingPopup() {
    ShowWindow(PageConfigBuilder(PageType::Saving).Build(), true);
}

void WindowsManager::HideSavingPopup() {
    HideWindow(PageType::Saving);
    ShowUniversalMessage("file_saved");
}

void WindowsManager::ShowUniversalMessage(const std::string& localizedKey) {
    ShowWindow(PageConfigBuilder(PageType::Message).AddData("locKey", localizedKey).Build(), true);
}

void WindowsManager::HideUniversalMessage() {
    HideWindow(PageType::Message);
}
