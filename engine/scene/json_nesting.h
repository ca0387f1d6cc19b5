// How deeply a JSON text nests, measured on the text before any reader sees it, so that a file
// built to overflow a recursive walk is refused up front. Pure function; any thread.
#pragma once

#include <string_view>

namespace engine {

// Whether the arrays and objects of `text` nest at most `maxLevels` deep (the outermost array or
// object is level 1). Brackets inside strings do not count. Says nothing of whether `text` is
// valid JSON: the parser that reads it next says that.
bool JsonNestsWithin(std::string_view text, int maxLevels);

}  // namespace engine
