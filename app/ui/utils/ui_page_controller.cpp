/*
 * Records page registrations in order and holds the static pointer to the latest one, which all
 * controllers share. Pages attach themselves so that pointers can be dropped on both sides,
 * whichever is destroyed first.
 */
#include "app/ui/utils/ui_page_controller.h"

#include <algorithm>

#include "app/ui/utils/ui_page.h"

namespace CoreV2::UI {

UIPageController::UIPageController(std::int32_t bound) : maxCountShowed(std::max(bound, 1)) {}

UIPageController::~UIPageController() {
    for (UIPage* page : attached)
        page->uiPageController = nullptr;
    // The shared pointer is cleared only if this list holds it, because another controller may
    // have set it.
    if (std::find(showed.begin(), showed.end(), activeNow) != showed.end())
        activeNow = nullptr;
}

void UIPageController::Show(UIPage* show) {
    // With a bound of 3 the list can grow to A, B, C, D; showing E then leaves D, E.
    if (showed.size() > static_cast<std::size_t>(maxCountShowed)) {
        UIPage* last = showed.back();
        showed.clear();
        showed.push_back(last);
    }
    showed.push_back(show);
    activeNow = show;
}

void UIPageController::Hide() {
    if (showed.empty())
        return;
    showed.pop_back();
    activeNow = showed.empty() ? nullptr : showed.back();
}

void UIPageController::Attach(UIPage& page) {
    if (std::find(attached.begin(), attached.end(), &page) == attached.end())
        attached.push_back(&page);
}

void UIPageController::Forget(UIPage& page) {
    std::erase(attached, &page);
    // A page shown repeatedly can have several entries; all of them go, so the fallback below
    // cannot pick it again.
    std::erase(showed, &page);
    for (UIPage* other : attached) {
        if (other->hide == &page)
            other->hide = nullptr;
    }
    if (activeNow == &page)
        activeNow = showed.empty() ? nullptr : showed.back();
}

}  // namespace CoreV2::UI
