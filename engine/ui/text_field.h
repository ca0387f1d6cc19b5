// TextField: a one-line text entry. A tap gives it the text focus (which brings up a phone's
// on-screen keyboard); typed text, an input method's composition (shown underlined) and backspace
// edit it, with the caret at the end; a hint shows while it is empty. UI thread only.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/signal.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

class Text;
class UiInput;

class TextField : public Graphic, public PointerHandler, public TextInputHandler {
  public:
    // Typed text longer than this (in code points) is cut: a field is for a few words.
    static constexpr std::size_t kMaxLength = 64;
    // Width of the caret and thickness of the composition's underline, in reference units.
    static constexpr float kCaretWidth = 2.0f;

    // Authored: the label that shows the text (it shows it as written, markup and all), and the
    // hint shown while the field is empty and nothing is being composed (optional).
    Text* label = nullptr;
    Graphic* placeholder = nullptr;
    // Injected, optional: without the UI input the field cannot take the focus.
    UiInput* input = nullptr;

    // Raised after each change of the text (typing, deleting, SetText), with the new text; the
    // composition is not part of the text and raises nothing.
    Signal<std::string> onTextChanged;

    const std::string& GetText() const { return text; }
    // Replaces the text (control characters removed, cut to kMaxLength) and notifies on change.
    void SetText(std::string_view value);
    const std::string& Composition() const { return composition; }
    bool IsFocused() const { return focused; }
    // Takes the focus, as a tap does; false when there is no UI input to take it from.
    bool Focus();

    // Pointer: a tap focuses.
    void OnPointerClick(const PointerEvent& event) override;
    // Text, from UiInput while focused.
    void OnTextInput(std::string_view typed) override;
    void OnTextEditing(std::string_view composing) override;
    void OnBackspace() override;
    void OnFocusChanged(bool hasFocus) override;
    Rect TextArea() const override;

    // The label's text (the label itself is hidden from the tree's drawing), clipped to the
    // label's rectangle and slid so that the caret stays in view, the caret and the
    // composition's underline.
    void Draw(Canvas& canvas, const Rect& rect, LayoutDirection direction) override;

  protected:
    void OnCreate() override;
    void OnDeactivate() override;
    void OnDestroy() override;

  private:
    void Refresh();
    void Change(std::string value);

    std::string text;
    std::string composition;
    bool focused = false;
};

}  // namespace engine
