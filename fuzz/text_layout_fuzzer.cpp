// The link markup and the text layout: the first bytes give the box and the style, the rest is
// the markup laid out with the system's fonts. The layout keeps its ranges inside its text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/ui/draw/font_library.h"
#include "engine/ui/draw/text_layout.h"
#include "fuzz/fuzz_support.h"

namespace {

engine::FontLibrary& Fonts() {
    static engine::FontLibrary fonts;
    return fonts;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    Fonts();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4)
        return 0;
    engine::TextStyle style;
    style.fontSize = static_cast<float>(4 + data[0] % 60);
    style.weight = (data[1] & 1) != 0 ? engine::FontWeight::Bold : engine::FontWeight::Regular;
    style.wrap = (data[1] & 2) != 0 ? engine::TextWrap::On : engine::TextWrap::Off;
    style.horizontal = static_cast<engine::HorizontalAlign>((data[1] >> 2) % 3);
    style.vertical = static_cast<engine::VerticalAlign>((data[1] >> 4) % 3);
    const engine::Size box{static_cast<float>(data[2]) * 4.0f, static_cast<float>(data[3]) * 4.0f};
    std::string_view markup(reinterpret_cast<const char*>(data + 4), size - 4);

    engine::TextLayout layout(Fonts(), markup, style, box);
    const std::size_t length = layout.Text().size();
    for (const engine::TextLine& line : layout.Lines()) {
        if (line.begin > line.end || line.end > length)
            std::abort();
        for (const engine::TextRun& run : line.runs) {
            if (run.font.begin > run.font.end || run.font.end > length)
                std::abort();
            if (run.link >= static_cast<int>(layout.Links().size()))
                std::abort();
        }
    }
    (void)layout.LinkAt({box.w / 2, box.h / 2});
    return 0;
}
