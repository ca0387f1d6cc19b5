// UIPageController: the shared record of the animated pages shown, oldest first, and of the page
// shown last. UI thread only.
#pragma once

#include <cstdint>
#include <vector>

namespace CoreV2::UI {

class UIPage;

// The composition root makes the one instance and binds it; every UIPage receives it. The list
// only ever serves Hide(), so it is kept short: once it holds more than `maxCountShowed` entries,
// the next Show() keeps only the last one before appending.
class UIPageController {
  public:
    // A bound below 1 would still let the list hold two entries; it is raised to 1.
    explicit UIPageController(std::int32_t maxCountShowed);
    ~UIPageController();
    UIPageController(const UIPageController&) = delete;
    UIPageController& operator=(const UIPageController&) = delete;

    // The page registered last, by any controller; may be empty, and may name a page that has
    // since been hidden.
    static UIPage* ActiveNow() { return activeNow; }

    // Registers `show` as shown and makes it ActiveNow.
    void Show(UIPage* show);
    // Unregisters the page registered last; ActiveNow becomes the entry now last (or empty).
    // Nothing on an empty list.
    void Hide();

    const std::vector<UIPage*>& Showed() const { return showed; }
    std::int32_t MaxCountShowed() const { return maxCountShowed; }

    // Pages tell the controller they exist and when they go, so that no entry, ActiveNow or page's
    // `hide` is left naming a destroyed page.
    void Attach(UIPage& page);
    void Forget(UIPage& page);

  private:
    static inline UIPage* activeNow = nullptr;
    std::vector<UIPage*> showed;
    std::int32_t maxCountShowed;
    std::vector<UIPage*> attached;
};

}  // namespace CoreV2::UI
