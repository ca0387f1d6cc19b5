#include "app/catalog/mod_description.h"

#include <stdexcept>

std::string ModDescription::GetSaveName() const {
    const std::string& f = fileName;
    if (f.size() < 2)
        throw std::invalid_argument("File name '" + f + "' is too short for a save name");
    // The steps are written as the save name was first defined: drop 2 characters, then k - 1
    // more, where k is the position of the first underscore in the whole name.
    std::string s1 = f.substr(2);
    std::size_t k = f.find('_');
    if (k == std::string::npos)
        throw std::invalid_argument("File name '" + f + "' has no underscore");
    if (k == 0)
        throw std::invalid_argument("File name '" + f + "' starts with an underscore");
    std::string s2 = s1.substr(k - 1);
    std::size_t p = s2.rfind('.');
    if (p == std::string::npos)
        throw std::invalid_argument("File name '" + f + "' has no dot after its first underscore");
    return s2.substr(0, p) + " " + s2.substr(p);
}
