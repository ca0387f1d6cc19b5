// A small scene for navigator tests: a pages root, a WindowsManager, and one page template per
// page type whose root carries a controller that records its steps and the requests it gets.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/navigation/i_base_page.h"
#include "app/navigation/page_config.h"
#include "app/navigation/windows_manager.h"
#include "engine/di/dependency_container.h"
#include "engine/log/log.h"
#include "engine/loop/frame_loop.h"
#include "engine/scene/asset_store.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"

namespace navtest {

struct StepLog {
    std::vector<std::string> steps;
    std::vector<std::string> Take() { return std::exchange(steps, {}); }
};

// "<label>:init id=3 onOk() onCancel(empty)" lists the request's data and callbacks by key.
std::string DescribeRequest(const PageConfig& cfg);

class RecordingPage : public engine::Component, public IBasePage {
  public:
    std::string label;
    bool strict = false;     // reads the mandatory "id" in Init, as the mod pages do
    StepLog* log = nullptr;  // injected, so that no global is shared between tests
    std::shared_ptr<PageConfig> lastConfig;

    void Init(std::shared_ptr<PageConfig> cfg) override {
        Note("init" + DescribeRequest(*cfg));
        lastConfig = cfg;
        if (strict)
            (void)cfg->ReadInt("id");
    }

  protected:
    void OnCreate() override { Note("create"); }
    void OnActivate() override { Note("activate"); }
    void OnDeactivate() override { Note("deactivate"); }

  private:
    void Note(const std::string& step) {
        if (log != nullptr)
            log->steps.push_back(label + ":" + step);
    }
};

// A component that is not a page controller.
class Plain : public engine::Component {};

nlohmann::json PageNode(const std::string& label, nlohmann::json extraComponents = {});

struct NavigatorWorld {
    engine::log::CapturingSink logSink;
    StepLog log;  // outlives the scene, whose teardown still records
    engine::FrameLoop loop;
    engine::ComponentRegistry registry;
    engine::AssetStore assets{"."};
    engine::DependencyContainer container;
    engine::Scene scene{loop, registry, assets, &container};
    engine::SceneObject* pagesRoot = nullptr;
    WindowsManager* nav = nullptr;

    // Every type from Settings to MainMenu gets a template labelled with its name.
    NavigatorWorld();

    std::shared_ptr<engine::SceneTemplate> Template(nlohmann::json root) const;
    Page* EntryFor(PageType type);
    std::vector<std::string> StackNames() const;
    // Names of the page instances active in the hierarchy, in drawing order (last on top).
    std::vector<std::string> ActiveNames() const;
    RecordingPage* Controller(PageType type) const;
};

}  // namespace navtest
