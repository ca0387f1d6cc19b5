// AssetProblem: one fault the asset checker found, named by file and field. Plain data; any thread.
#pragma once

#include <string>
#include <vector>

namespace desktop {

struct AssetProblem {
    std::string file;   // relative to the assets folder: "addons/0_Ruby.mcaddon"
    std::string field;  // where in the file: "Ruby BP/manifest.json: header.uuid"
    std::string message;

    // "<file>: <field>: <message>", the line the checker prints.
    std::string Line() const { return file + ": " + field + ": " + message; }
};

using AssetProblems = std::vector<AssetProblem>;

}  // namespace desktop
