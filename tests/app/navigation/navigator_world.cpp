/*
 * Builds the scene that navigator tests run in and turns what happened there into text they can
 * compare. The constructor registers the recording controller, makes the pages root and the
 * navigator, and gives the navigator one template per page type; instances made from these
 * templates write their steps to the shared log. The remaining functions read the navigator's
 * entries, stack and visible pages.
 */
#include "tests/app/navigation/navigator_world.h"
#include "tests/app/navigation/navigator_views.h"

#include <any>

namespace navtest {

// Values are boxed, so each is tried as a 32-bit integer, then as a string, and otherwise printed
// as "?". An id of 3 with an empty onCancel gives " id=3 onCancel(empty)"; the leading space
// separates it from the step's name.
std::string DescribeRequest(const PageConfig& cfg) {
    std::string text;
    for (const auto& [key, value] : cfg.PageData()) {
        text += " " + key + "=";
        if (const auto* number = std::any_cast<std::int32_t>(&value))
            text += std::to_string(*number);
        else if (const auto* str = std::any_cast<std::string>(&value))
            text += *str;
        else
            text += "?";
    }
    for (const auto& [key, callback] : cfg.CallbackData())
        text += " " + key + (callback ? "()" : "(empty)");
    return text;
}

nlohmann::json PageNode(const std::string& label, nlohmann::json extraComponents) {
    nlohmann::json components = nlohmann::json::array();
    // The default argument is a null value, not an array, and adds nothing.
    if (extraComponents.is_array()) {
        for (const auto& c : extraComponents)
            components.push_back(c);
    }
    // The recorder goes last, so extra components come before it on the root.
    components.push_back({{"type", "RecordingPage"}, {"label", label}});
    // The template's own root name is replaced by the navigator with the type's name.
    return {{"name", "templateRoot"}, {"components", components}};
}

NavigatorWorld::NavigatorWorld() {
    engine::log::SetConsoleEnabled(false);
    container.Bind<StepLog>(&log);
    registry.Register<RecordingPage>("RecordingPage")
        .Field("label", &RecordingPage::label)
        .Field("strict", &RecordingPage::strict)
        .Inject("log", &RecordingPage::log, "StepLog");
    registry.Register<Plain>("Plain");
    pagesRoot = &scene.Root().CreateChild("pages");
    nav = &scene.Root().CreateChild("core").AddComponent<WindowsManager>();
    nav->pagesRoot = pagesRoot;
    // Types are walked by number with both ends included, which relies on their values having no
    // gaps.
    for (int t = static_cast<int>(PageType::Settings); t <= static_cast<int>(PageType::MainMenu);
         ++t) {
        auto type = static_cast<PageType>(t);
        nav->pages.push_back({type, Template(PageNode(PageTypeName(type)))});
    }
}

std::shared_ptr<engine::SceneTemplate> NavigatorWorld::Template(nlohmann::json root) const {
    return engine::SceneTemplate::FromJson("pages/test.json", std::move(root));
}

Page* NavigatorWorld::EntryFor(PageType type) {
    // The first entry of the type is returned as a pointer into the list, so adding or removing
    // entries can leave it dangling.
    for (Page& page : nav->pages) {
        if (page.type == type)
            return &page;
    }
    return nullptr;
}

std::vector<std::string> NavigatorWorld::StackNames() const {
    return navigator_views::StackNames(*nav);
}

std::vector<std::string> NavigatorWorld::ActiveNames() const {
    return navigator_views::ActiveNames(*pagesRoot);
}

RecordingPage* NavigatorWorld::Controller(PageType type) const {
    engine::SceneObject* page = nav->OpenedPage(type);
    return page == nullptr ? nullptr : page->GetComponent<RecordingPage>();
}

}  // namespace navtest
