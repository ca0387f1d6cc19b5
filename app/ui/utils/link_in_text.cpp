#include "app/ui/utils/link_in_text.h"

#include <string>
#include <string_view>

#include "engine/log/log.h"
#include "engine/os/browser_opener.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"

namespace {

// The address comes from translated text: escape what would break the log line.
std::string Printable(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string shown;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            shown += "\\x";
            shown += kHex[byte >> 4];
            shown += kHex[byte & 0xf];
        } else {
            shown += c;
        }
    }
    return shown;
}

}  // namespace

void LinkInText::OnCreate() {
    _text = GetComponent<engine::Text>();
    if (_text == nullptr)
        engine::log::Error("LinkInText: no Text on " + Object().Path());
}

void LinkInText::OnPointerClick(const engine::PointerEvent& event) {
    if (_text == nullptr)
        return;
    const int index = _text->LinkIndexAt(event.position);
    if (index < 0)
        return;
    const std::string address = _text->Layout()->Links()[static_cast<std::size_t>(index)].address;
    if (!engine::BrowserOpener::IsWebAddress(address)) {
        engine::log::Warning("LinkInText: ignored the link \"" + Printable(address) +
                             "\": only absolute http and https addresses are opened");
        return;
    }
    if (browser == nullptr) {
        engine::log::Error("LinkInText: no browser to open " + address);
        return;
    }
    browser->Open(address);
}
