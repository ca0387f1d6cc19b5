#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/ui/draw/canvas.h"
#include "engine/ui/draw/font_library.h"

namespace engine {

TextStyle Text::Style() const {
    TextStyle style;
    // The chosen text size scales every label; sizes fitted to their text follow it.
    style.fontSize = fonts != nullptr ? fontSize * fonts->TextScale() : fontSize;
    style.weight = weight;
    style.wrap = wrap;
    style.horizontal = horizontalAlign;
    style.vertical = verticalAlign;
    style.lineSpacing = lineSpacing;
    style.links = richText;
    return style;
}

Size Text::PreferredSize(float boxWidth) {
    if (fonts == nullptr)
        return Size{};
    const Size box{wrap == TextWrap::On ? std::max(boxWidth, 0.0f) : 0.0f, 0.0f};
    const TextStyle style = Style();
    // The draw layout of the current rectangle often answers already.
    if (hasLayout && layout.IsFor(text, style, Size{box.w, layout.Box().h}) && box.w > 0.0f)
        return layout.PreferredSize();
    if (!hasMeasure || !measure.IsFor(text, style, box)) {
        measure = TextLayout(*fonts, text, style, box);
        hasMeasure = true;
    }
    return measure.PreferredSize();
}

const TextLayout* Text::Layout() {
    if (fonts == nullptr)
        return nullptr;
    const Vec2 size = Object().Rect().worldSize;
    const Size box{size.x, size.y};
    const TextStyle style = Style();
    if (!hasLayout || layoutRequest != style || !layout.IsFor(text, layout.Style(), box)) {
        // A label sized to its text was measured in this frame's layout already: its lines are
        // placed in the rectangle, not shaped a second time.
        if (hasMeasure && measure.BreaksAsFor(text, style, box))
            layout = measure.InBox(box);
        else
            layout = TextLayout(*fonts, text, style, box);
        layoutRequest = style;
        hasLayout = true;
        if (shrinkToFit) {
            const auto fits = [&box](const TextLayout& l) {
                const Size p = l.PreferredSize();
                return p.w <= box.w + 0.5f && (box.h <= 0.0f || p.h <= box.h + 0.5f);
            };
            TextStyle smaller = style;
            while (!fits(layout) && smaller.fontSize > kSmallestShrunkSize) {
                // About 6 % a step: a header at twice its size fits in a dozen layouts.
                smaller.fontSize =
                    std::max(kSmallestShrunkSize, std::floor(smaller.fontSize * 0.94f));
                layout = TextLayout(*fonts, text, smaller, box);
            }
        }
    }
    return &layout;
}

int Text::LinkIndexAt(Point point) {
    const TextLayout* l = Layout();
    if (l == nullptr)
        return -1;
    const Vec2 origin = Object().Rect().worldPosition;
    return l->LinkIndexAt(Point{point.x - origin.x, point.y - origin.y});
}

std::string Text::LinkAt(Point point) {
    const int index = LinkIndexAt(point);
    if (index < 0)
        return "";
    return layout.Links()[static_cast<std::size_t>(index)].address;
}

void Text::Draw(Canvas& canvas, const Rect& rect, LayoutDirection /*direction*/) {
    const TextLayout* l = Layout();
    if (l == nullptr || text.empty())
        return;
    const Color drawn = DrawColor();
    std::optional<Color> links;
    if (linkColor)
        links = MultiplyColors(*linkColor, Tint());
    canvas.DrawText(*l, Point{rect.x, rect.y}, drawn, links);
}

}  // namespace engine
