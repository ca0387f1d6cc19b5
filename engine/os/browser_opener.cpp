/*
 * Checks the form of an address, then hands it to one of two openers: the configured program
 * through the launcher, or SDL when no program was given. The check comes first, so neither opener
 * receives a refused address.
 */
#include "engine/os/browser_opener.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "engine/log/log.h"

namespace engine {

BrowserOpener::BrowserOpener(std::string browserProgram) : browser(std::move(browserProgram)) {}

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char lower, char c) {
               // Only the text's character is lowered, so the prefix must be given in lower case.
               // The cast matters because std::tolower is undefined for negative char values.
               return std::tolower(static_cast<unsigned char>(c)) == lower;
           });
}

}  // namespace

bool BrowserOpener::IsWebAddress(std::string_view address) {
    const bool printable = std::all_of(address.begin(), address.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte > 0x20 && byte != 0x7f;
    });
    if (!printable)
        return false;
    std::string_view rest;
    if (StartsWithNoCase(address, "https://")) {
        rest = address.substr(8);
    } else if (StartsWithNoCase(address, "http://")) {
        rest = address.substr(7);
    } else {
        return false;
    }
    // A host comes first: "https://" alone or "http:///etc" names no site.
    return !rest.empty() && rest.front() != '/' && rest.front() != '?' && rest.front() != '#';
}

void BrowserOpener::Open(std::string_view address) {
    // A string_view need not end in a null character, which SDL_OpenURL's C string needs.
    const std::string text(address);
    if (!IsWebAddress(address)) {
        log::Warning("BrowserOpener: refused to open \"" + log::Printable(text) +
                     "\": only http and https addresses are opened");
        return;
    }
    if (!browser.empty()) {
        // TryLaunch logs its own failures, so only success is reported here.
        if (launcher.TryLaunch(browser, text))
            log::Info("BrowserOpener: opened " + text);
        return;
    }
    if (SDL_OpenURL(text.c_str()) != 0) {
        log::Error("BrowserOpener: could not open " + text + ": " + SDL_GetError());
        return;
    }
    log::Info("BrowserOpener: opened " + text);
}

}  // namespace engine
