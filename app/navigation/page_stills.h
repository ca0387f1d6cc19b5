// PageStills: still pictures of the pages that popups replace, drawn where the page was, so that a
// popup's dimmed ground shows the page it covers although the page is hidden. The navigator owns
// it. UI thread only.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "app/navigation/page_type.h"

namespace engine {
class SceneObject;
class Texture;
class UiSystem;
}  // namespace engine

// One still per popup kind at most: each opening replaces the kind's still, and closing the popup
// frees it. The stills share one node under the pages root, an image that takes no taps and is
// shown just beneath the popup whose still it shows; the image holds the still it draws, so no
// order of teardown leaves it drawing a freed picture.
class PageStills {
  public:
    PageStills() = default;
    PageStills(const PageStills&) = delete;
    PageStills& operator=(const PageStills&) = delete;

    // A still of everything the pages root shows now (the page about to be hidden, and the still
    // beneath it when that page is itself a popup); null without a UI to draw it.
    static std::shared_ptr<const engine::Texture> Take(engine::UiSystem* ui,
                                                       engine::SceneObject& pagesRoot);
    // Keeps `still` (which may be null) as the still of the popup kind `type`, dropping its last.
    void Keep(PageType type, std::shared_ptr<const engine::Texture> still);
    void Free(PageType type);
    const engine::Texture* StillOf(PageType type) const;

    // Shows the still of the topmost shown page of `stack` that has one, just beneath that page;
    // hides the node when no shown page has a still.
    void Place(const std::vector<PageType>& stack,
               const std::map<PageType, engine::SceneObject*>& openedPages,
               engine::SceneObject& pagesRoot);
    // The node the stills are drawn on; null until the first still was kept.
    engine::SceneObject* Node() const { return node; }

  private:
    engine::SceneObject& EnsureNode(engine::SceneObject& pagesRoot);

    void Hide();

    std::map<PageType, std::shared_ptr<const engine::Texture>> stills;
    engine::SceneObject* node = nullptr;
};
