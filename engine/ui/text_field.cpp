#include "engine/ui/text_field.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/ui/draw/canvas.h"
#include "engine/ui/draw/utf8.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_input.h"

namespace engine {

namespace {

void Append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// `value` as one line of well-formed UTF-8 of at most `limit` code points: control characters
// (line breaks and tabs included) and malformed bytes are dropped, since a one-line field shows
// neither.
std::string Clean(std::string_view value, std::size_t limit) {
    std::string out;
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < value.size() && count < limit;) {
        const char32_t cp = utf8::Next(value, pos);
        if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || cp == 0xFFFD)
            continue;
        Append(out, cp);
        ++count;
    }
    return out;
}

std::size_t CodePoints(std::string_view value) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < value.size(); ++count)
        utf8::Next(value, pos);
    return count;
}

// Where the last code point of `value` starts.
std::size_t LastCodePoint(std::string_view value) {
    std::size_t pos = value.size();
    while (pos > 0) {
        --pos;
        if ((static_cast<unsigned char>(value[pos]) & 0xC0) != 0x80)
            break;
    }
    return pos;
}

}  // namespace

void TextField::OnCreate() {
    if (label != nullptr) {
        label->richText = false;
        label->wrap = TextWrap::Off;
    }
    Refresh();
}

void TextField::OnDeactivate() {
    // A hidden field cannot be typed into: it gives the focus back, which hides the keyboard.
    if (focused && input != nullptr)
        input->Blur();
}

void TextField::OnDestroy() {
    if (focused && input != nullptr)
        input->Blur();
}

void TextField::SetText(std::string_view value) {
    Change(Clean(value, kMaxLength));
}

void TextField::Change(std::string value) {
    if (value == text)
        return;
    text = std::move(value);
    Refresh();
    onTextChanged.Raise(text);
}

bool TextField::Focus() {
    if (input == nullptr)
        return false;
    input->Focus(*this);
    return true;
}

void TextField::OnPointerClick(const PointerEvent& /*event*/) {
    Focus();
}

void TextField::OnTextInput(std::string_view typed) {
    composition.clear();
    const std::size_t room = kMaxLength - std::min(kMaxLength, CodePoints(text));
    std::string added = Clean(typed, room);
    if (added.empty()) {
        Refresh();
        return;
    }
    Change(text + added);
}

void TextField::OnTextEditing(std::string_view composing) {
    composition = Clean(composing, kMaxLength);
    Refresh();
}

void TextField::OnBackspace() {
    // While an input method composes, the key is its own business.
    if (!composition.empty() || text.empty())
        return;
    Change(text.substr(0, LastCodePoint(text)));
}

void TextField::OnFocusChanged(bool hasFocus) {
    focused = hasFocus;
    if (!hasFocus)
        composition.clear();
    Refresh();
}

Rect TextField::TextArea() const {
    return RectLayout::WorldRect(Object());
}

void TextField::Refresh() {
    if (label != nullptr)
        label->SetText(text + composition);
    if (placeholder != nullptr)
        placeholder->SetShown(text.empty() && composition.empty());
    MarkSceneChanged();
}

void TextField::Draw(Canvas& canvas, const Rect& /*rect*/, LayoutDirection direction) {
    if (!focused || label == nullptr)
        return;
    const Rect box = RectLayout::WorldRect(label->Object());
    const Color ink = DrawColor();
    const TextLayout* layout = label->Layout();
    const float height = label->fontSize * 1.2f;
    const float top = box.y + (box.h - height) * 0.5f;
    if (layout == nullptr || layout->Lines().empty()) {
        // An empty field: the caret stands where the first letter will.
        const float x =
            direction == LayoutDirection::RightToLeft ? box.Right() - kCaretWidth : box.x;
        canvas.FillRect({x, top, kCaretWidth, height}, ink);
        return;
    }
    const TextLine& line = layout->Lines().front();
    const std::size_t composeBegin = text.size();
    const std::size_t end = layout->Text().size();
    const float underlineY = box.y + line.y + line.baseline + 3.0f;
    float caretX = box.x + line.x + line.width;
    for (const TextRun& run : line.runs) {
        const std::size_t b = run.font.begin;
        const std::size_t e = run.font.end;
        const bool rtl = run.level % 2 == 1;
        // The caret follows the last letter, on its reading side.
        if (e == end)
            caretX = box.x + line.x + run.x + (rtl ? 0.0f : run.width);
        // The composed part of the run, in proportion to its bytes.
        const std::size_t from = std::max(b, composeBegin);
        if (from >= e || e == b)
            continue;
        const float share = static_cast<float>(e - from) / static_cast<float>(e - b);
        const float w = run.width * share;
        const float x = box.x + line.x + run.x + (rtl ? 0.0f : run.width - w);
        canvas.FillRect({x, underlineY, w, kCaretWidth}, ink);
    }
    caretX = std::clamp(caretX, box.x, box.Right() - kCaretWidth);
    canvas.FillRect({caretX, top, kCaretWidth, height}, ink);
}

}  // namespace engine
