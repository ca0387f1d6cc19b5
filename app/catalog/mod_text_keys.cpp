#include "app/catalog/mod_text_keys.h"

std::string ModTextKey(std::string_view prefix, std::int32_t id) {
    // Widened so that the largest id still gets its own number.
    return std::string(prefix) + std::to_string(static_cast<std::int64_t>(id) + 1);
}

std::string ModTitleKey(std::int32_t id) {
    return ModTextKey(kModTitleKeyPrefix, id);
}

std::string ModDescriptionKey(std::int32_t id) {
    return ModTextKey(kModDescriptionKeyPrefix, id);
}

std::string ModVersionsKey(std::int32_t id) {
    return ModTextKey(kModVersionsKeyPrefix, id);
}
