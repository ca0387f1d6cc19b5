// Text: a label that lays out and draws a UTF-8 text with link markup
// (`<link="address">words</link>`), and finds the link under a point. UI thread only.
#pragma once

#include <optional>
#include <string>

#include "engine/ui/draw/text_layout.h"
#include "engine/ui/graphic.h"

namespace engine {

class FontLibrary;

class Text : public Graphic {
  public:
    // Authored.
    std::string text;
    float fontSize = 24.0f;
    FontWeight weight = FontWeight::Regular;
    HorizontalAlign horizontalAlign = HorizontalAlign::Left;
    VerticalAlign verticalAlign = VerticalAlign::Top;
    TextWrap wrap = TextWrap::On;
    float lineSpacing = 1.0f;
    // Links draw in this colour; in the text's colour when it is left out.
    std::optional<Color> linkColor;
    // False for text that must show as written (what a person typed): no link markup is read.
    bool richText = true;
    // A label of a fixed size (a header's title, a button's label) whose text outgrows its
    // rectangle, at a large text size or in a long language, draws smaller until it fits, down
    // to kSmallestShrunkSize.
    bool shrinkToFit = false;
    static constexpr float kSmallestShrunkSize = 18.0f;
    // Injected, optional: the fonts to lay out with. Without them the label measures 0 x 0 and
    // draws nothing.
    FontLibrary* fonts = nullptr;

    const std::string& GetText() const { return text; }
    void SetText(std::string newText) {
        if (text != newText) {
            text = std::move(newText);
            MarkSceneChanged();
        }
    }
    // The style the label lays out with: its font size times the fonts' text scale.
    TextStyle Style() const;

    // The text's own size when laid out in a box `boxWidth` wide (0: unbounded, one line per
    // paragraph): what a content-size fitter gives the label.
    Size PreferredSize(float boxWidth);

    // The layout for the label's current rectangle (rebuilt only when text, style or size
    // changed); null without fonts.
    const TextLayout* Layout();
    // The link under `point` (reference units, as the pointer reports it), -1 / "" for none.
    int LinkIndexAt(Point point);
    std::string LinkAt(Point point);

    void Draw(Canvas& canvas, const Rect& rect, LayoutDirection direction) override;

  private:
    TextLayout layout;
    // The style `layout` was asked for; a label that shrinks to fit lays out smaller.
    TextStyle layoutRequest;
    TextLayout measure;
    bool hasLayout = false;
    bool hasMeasure = false;
};

}  // namespace engine
