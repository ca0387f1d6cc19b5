#include "engine/ui/text_field.h"

#include <algorithm>
#include <vector>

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
        // The field draws its label itself, clipped to the field and slid to keep the caret in
        // view; the tree's walk leaves it alone.
        label->SetShown(false);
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
    if (label == nullptr)
        return;
    const Rect box = RectLayout::WorldRect(label->Object());
    const TextLayout* layout = label->Layout();
    const Color ink = DrawColor();
    const float height = label->Style().fontSize * 1.2f;
    const float top = box.y + (box.h - height) * 0.5f;
    const bool empty = layout == nullptr || layout->Lines().empty();
    // Where the caret stands, and the composed part's underline, in the label's own layout.
    float caretX = direction == LayoutDirection::RightToLeft ? box.Right() - kCaretWidth : box.x;
    std::vector<Rect> underlines;
    if (!empty) {
        const TextLine& line = layout->Lines().front();
        const std::size_t composeBegin = text.size();
        const std::size_t end = layout->Text().size();
        const float underlineY = box.y + line.y + line.baseline + 3.0f;
        caretX = box.x + line.x + line.width;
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
            underlines.push_back({x, underlineY, w, kCaretWidth});
        }
    }
    // A text wider than the field slides so that its end, where the caret is, stays in view;
    // the label draws inside the field only.
    float shift = 0.0f;
    if (caretX + kCaretWidth > box.Right())
        shift = box.Right() - kCaretWidth - caretX;
    else if (caretX < box.x)
        shift = box.x - caretX;
    canvas.PushClip(box);
    if (!empty && !label->GetText().empty())
        label->Draw(canvas, Rect{box.x + shift, box.y, box.w, box.h}, direction);
    if (focused) {
        for (const Rect& u : underlines)
            canvas.FillRect({u.x + shift, u.y, u.w, u.h}, ink);
        canvas.FillRect({caretX + shift, top, kCaretWidth, height}, ink);
    }
    canvas.PopClip();
}

}  // namespace engine
