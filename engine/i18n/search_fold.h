// Folding of texts for search: a person's query matches a title whatever the case and the
// accents ("pinguino" finds "Pingüino", "рубин" finds "РУБИН"). Any thread.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// `text` folded for matching: Unicode case folding (ß becomes ss), compatibility forms and
// marks removed after decomposition (accents, Arabic vowel signs, the dot of Turkish İ), the
// Turkish dotless ı taken as i, the Arabic stretching mark dropped, and every run of spaces and
// punctuation-like separators made one space, trimmed. Malformed UTF-8 folds its ASCII letters
// only, byte for byte, so it still matches what it spells.
std::string FoldForSearch(std::string_view text);

// Whether `query` occurs in `text`, both folded; an empty query matches everything.
bool MatchesSearch(std::string_view foldedText, std::string_view foldedQuery);

}  // namespace engine
