// Registers the UI widgets and layout components with their authored fields. Start-up only.
#pragma once

namespace engine {

class ComponentRegistry;

// Type names: "Image", "SpriteAnimation", "Text", "Button", "Toggle", "ToggleGroup", "ScrollView",
// "SnapPager", "BoxCollider", "ContentSizeFitter", "VerticalLayoutGroup", "HorizontalLayoutGroup",
// and the bases "Graphic", "Selectable", "LayoutGroup" and "TransitionEffect", whose fields derived
// types copy with Base<>() (the app's pager effects derive from TransitionEffect).
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace engine
