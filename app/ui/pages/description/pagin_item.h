// PaginItem: a pagination button with a selection overlay; its owner gives it a number and a
// click handler. UI thread only.
#pragma once

#include <functional>

#include "engine/scene/component.h"
#include "engine/scene/signal.h"

namespace engine {
class Button;
class SceneObject;
}  // namespace engine
namespace CoreV2::Core {
class SoundsManager;
}

namespace CoreV2::UI::Items {

class PaginItem : public engine::Component {
  public:
    // Set by the owner: told Id() when the item is tapped; may be empty.
    std::function<void(int)> OnItemClick;
    // Authored: the overlay shown while the item is selected.
    engine::SceneObject* overlayGo = nullptr;
    // Injected.
    CoreV2::Core::SoundsManager* soundsManager = nullptr;

    int Id() const { return id; }
    void SetId(int value) { id = value; }

    // Shows the overlay when `value` is true, hides it otherwise.
    void SetSelected(bool value);
    // The click sound, the overlay shown, then OnItemClick(Id()) when it is set.
    void OnItemBtnClick();

  protected:
    // Finds the button on the item's own node and listens to it until the item is destroyed.
    void OnCreate() override;

  private:
    int id = 0;
    engine::Button* button = nullptr;
    engine::Subscription listener;
};

}  // namespace CoreV2::UI::Items
