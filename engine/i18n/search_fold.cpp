/*
 * Turns text into a form in which a plain byte search serves as a person's search: utf8proc folds
 * the characters, then runs of blanks are collapsed. Titles and queries must both go through
 * FoldForSearch before MatchesSearch, which does no folding itself.
 */
#include "engine/i18n/search_fold.h"

#include <utf8proc.h>

#include <cstdlib>
#include <memory>

namespace engine {

namespace {

// utf8proc calls this on each code point before its own transformations, so what is returned here
// is still folded and filtered.
utf8proc_int32_t Lenient(utf8proc_int32_t cp, void* /*data*/) {
    switch (cp) {
        case 0x0131:  // Turkish dotless ı: a query typed without Turkish letters still matches
            return 'i';
        case 0x0640:        // Arabic tatweel only stretches a word: it becomes a zero width space,
            return 0x200B;  // which IGNORE drops
        default:
            return cp;
    }
}

std::string CollapseSpaces(std::string_view folded) {
    std::string out;
    out.reserve(folded.size());
    bool space = false;
    for (char c : folded) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            // A blank is only remembered, and written when a later character follows, so " a  b "
            // gives "a b" with neither end padded.
            space = !out.empty();
            continue;
        }
        if (space)
            out += ' ';
        space = false;
        out += c;
    }
    return out;
}

}  // namespace

std::string FoldForSearch(std::string_view text) {
    utf8proc_uint8_t* mapped = nullptr;
    const auto options = static_cast<utf8proc_option_t>(
        UTF8PROC_STABLE | UTF8PROC_COMPAT | UTF8PROC_COMPOSE | UTF8PROC_CASEFOLD |
        UTF8PROC_STRIPMARK | UTF8PROC_IGNORE | UTF8PROC_LUMP);
    const utf8proc_ssize_t length = utf8proc_map_custom(
        reinterpret_cast<const utf8proc_uint8_t*>(text.data()),
        static_cast<utf8proc_ssize_t>(text.size()), &mapped, options, &Lenient, nullptr);
    if (length < 0) {
        std::string ascii(text);
        for (char& c : ascii) {
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        }
        return CollapseSpaces(ascii);
    }
    // utf8proc allocates the result with malloc, so it is released with free, after CollapseSpaces
    // has copied from it.
    std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owned(mapped, &std::free);
    return CollapseSpaces(
        std::string_view(reinterpret_cast<const char*>(mapped), static_cast<std::size_t>(length)));
}

bool MatchesSearch(std::string_view foldedText, std::string_view foldedQuery) {
    return foldedQuery.empty() || foldedText.find(foldedQuery) != std::string_view::npos;
}

}  // namespace engine
