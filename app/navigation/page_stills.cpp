/*
 * Keeps one picture per popup kind and shows at most one of them, on a single shared node. A still
 * is taken while the covered page is still visible, kept under the popup's kind, and then placed;
 * Place must run again after each change of the stack or of a page's visibility, since nothing
 * here watches them.
 */
#include "app/navigation/page_stills.h"

#include <utility>

#include "engine/scene/scene_object.h"
#include "engine/ui/code_built_nodes.h"
#include "engine/ui/draw/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"

namespace {

// The still node's image: it keeps the picture it shows alive.
class StillImage : public engine::Image {
  public:
    // The image is given only a raw pointer, so `held` has to own the picture for as long as it is
    // drawn.
    void Show(std::shared_ptr<const engine::Texture> still) {
        if (still == held)
            return;
        held = std::move(still);
        SetTexture(held.get());
    }

  private:
    std::shared_ptr<const engine::Texture> held;
};

}  // namespace

std::shared_ptr<const engine::Texture> PageStills::Take(engine::UiSystem* ui,
                                                        engine::SceneObject& pagesRoot) {
    if (ui == nullptr)
        return nullptr;
    return ui->DrawStill(pagesRoot);
}

// A null still also drops the former one, so a popup opened again does not show an outdated
// picture.
void PageStills::Keep(PageType type, std::shared_ptr<const engine::Texture> still) {
    if (still == nullptr) {
        Free(type);
        return;
    }
    stills[type] = std::move(still);
}

void PageStills::Free(PageType type) {
    auto it = stills.find(type);
    if (it == stills.end())
        return;
    // Worked out before the erase, which invalidates `it`. The node is hidden only if it shows
    // this very picture; another popup's still stays.
    const bool shown = node != nullptr && node->ActiveSelf() &&
                       node->GetComponent<engine::Image>()->GetTexture() == it->second.get();
    stills.erase(it);
    if (shown)
        Hide();
}

const engine::Texture* PageStills::StillOf(PageType type) const {
    auto it = stills.find(type);
    return it == stills.end() ? nullptr : it->second.get();
}

// The node is made on first use as a child of the pages root and starts inactive; Place activates
// it once it has a picture.
engine::SceneObject& PageStills::EnsureNode(engine::SceneObject& pagesRoot) {
    if (node == nullptr) {
        node = &pagesRoot.CreateChild("PageStill");
        engine::StretchToParent(*node);
        node->AddComponent<StillImage>().raycastTarget = false;
        node->SetActive(false);
    }
    return *node;
}

void PageStills::Hide() {
    if (node == nullptr)
        return;
    static_cast<StillImage*>(node->GetComponent<engine::Image>())->Show(nullptr);
    node->SetActive(false);
}

void PageStills::Place(const std::vector<PageType>& stack,
                       const std::map<PageType, engine::SceneObject*>& openedPages,
                       engine::SceneObject& pagesRoot) {
    engine::SceneObject* over = nullptr;
    std::shared_ptr<const engine::Texture> still;
    // Searched from the top of the stack down, passing over pages that are hidden or have no
    // still, such as a message opened over another popup.
    for (auto it = stack.rbegin(); it != stack.rend() && over == nullptr; ++it) {
        auto page = openedPages.find(*it);
        auto kept = stills.find(*it);
        if (page == openedPages.end() || !page->second->ActiveSelf() || kept == stills.end())
            continue;
        over = page->second;
        still = kept->second;
    }
    // Sibling indices compare only under one parent, so a page placed elsewhere gets no still.
    if (over == nullptr || over->Parent() != &pagesRoot) {
        Hide();
        return;
    }
    engine::SceneObject& shown = EnsureNode(pagesRoot);
    const std::size_t at = over->SiblingIndex();
    const std::size_t own = shown.SiblingIndex();
    // Moving the node from below the popup shifts the popup down by one. With the node at 1 and
    // the popup at 4, index 3 puts the node right beneath the popup, which ends at 4 again. With
    // the node at 5 and the popup at 2, index 2 pushes the popup up to 3.
    shown.SetSiblingIndex(own < at ? at - 1 : at);
    static_cast<StillImage*>(shown.GetComponent<engine::Image>())->Show(std::move(still));
    shown.SetActive(true);
}
