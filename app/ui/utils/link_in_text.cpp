/*
 * Turns a tap on the label into an opened web page: the tap position gives a link index, the index
 * gives an address, and the address is checked before the browser gets it.
 */
#include "app/ui/utils/link_in_text.h"

#include <string>
#include <string_view>

#include "engine/log/log.h"
#include "engine/os/browser_opener.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"

void LinkInText::OnCreate() {
    _text = GetComponent<engine::Text>();
    if (_text == nullptr)
        engine::log::Error("LinkInText: no Text on " + Object().Path());
}

void LinkInText::OnPointerClick(const engine::PointerEvent& event) {
    if (_text == nullptr)
        return;
    const int index = _text->LinkIndexAt(event.position);
    // A negative index means no link was hit; it must be ruled out before the cast to an unsigned
    // type.
    if (index < 0)
        return;
    const std::string address = _text->Layout()->Links()[static_cast<std::size_t>(index)].address;
    if (!engine::BrowserOpener::IsWebAddress(address)) {
        engine::log::Warning("LinkInText: ignored the link \"" + engine::log::Printable(address) +
                             "\": only absolute http and https addresses are opened");
        return;
    }
    browser->Open(address);
}
