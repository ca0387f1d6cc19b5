// The automation script parser and the node-path matcher. Input: a node path on the first line,
// the script on the rest; the path is matched against a small fixed tree.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "desktop/automation/node_path.h"
#include "desktop/automation/script.h"
#include "engine/scene/scene_object.h"
#include "fuzz/fuzz_support.h"

namespace {

engine::SceneObject& Tree() {
    static std::unique_ptr<engine::SceneObject> root = [] {
        auto made = std::make_unique<engine::SceneObject>("");
        engine::SceneObject& pages = made->CreateChild("pages");
        engine::SceneObject& menu = pages.CreateChild("MainMenu");
        menu.CreateChild("playButton").CreateChild("label");
        menu.CreateChild("*");
        pages.CreateChild("Settings").SetActive(false);
        made->CreateChild("");
        return made;
    }();
    return *root;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    Tree();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::size_t newline = input.find('\n');
    std::string_view path = input.substr(0, newline);
    desktop::FindNodes(Tree(), path);
    desktop::FindFirstActive(Tree(), path);
    desktop::ParseScript("fuzz.script",
                         newline == std::string_view::npos ? "" : input.substr(newline + 1));
    return 0;
}
