// LinkInText: makes the links marked in a text label on the same node tappable; a tap on a link
// opens its address in the browser. UI thread only.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/pointer_handler.h"

namespace engine {
class BrowserOpener;
class Text;
}  // namespace engine

// The text's markup (`<link="https://...">words</link>`) gives each link its address. Only
// absolute http and https addresses are opened: the text comes from the translations, and a link
// to a file or a script must not reach a handler that would open or run it. Anything else is
// logged as a warning and ignored. The label must be a raycast target to receive the tap.
class LinkInText : public engine::Component, public engine::PointerHandler {
  public:
    // Injected.
    engine::BrowserOpener* browser = nullptr;

    void OnPointerClick(const engine::PointerEvent& event) override;

  protected:
    void OnCreate() override;

  private:
    engine::Text* _text = nullptr;
};
