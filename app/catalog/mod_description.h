// ModDescription: one catalog record, the file name under which a mod's add-on ships.
// Read-only data; any thread.
#pragma once

#include <string>

struct ModDescription {
    // "<prefix>_<shown name>.<extension>": the prefix (at least one character) is dropped from
    // the save name.
    std::string fileName;

    const std::string& GetFileName() const { return fileName; }

    // The name the add-on is saved under: everything after the first underscore, with one space
    // put before the last dot ("4_Dragons.mcaddon" gives "Dragons .mcaddon"). Throws
    // std::invalid_argument when the name is shorter than 2 characters, has no underscore or
    // starts with one, or has no dot after the first underscore.
    std::string GetSaveName() const;
};
