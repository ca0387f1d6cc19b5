/*
 * Scans the text once, counting open brackets outside strings, and stops at the first one beyond
 * the limit.
 */
#include "engine/scene/json_nesting.h"

namespace engine {

bool JsonNestsWithin(std::string_view text, int maxLevels) {
    int level = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With maxLevels 1, the text [[1]] is refused at its second bracket, where level
            // becomes 2.
            if (++level > maxLevels)
                return false;
        } else if ((c == ']' || c == '}') && level > 0) {
            --level;
        }
    }
    return true;
}

}  // namespace engine
