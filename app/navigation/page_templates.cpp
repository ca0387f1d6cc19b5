/*
 * Keeps the registrations in a plain list, where Add first looks the type up with Find, so a type
 * occurs at most once.
 */
#include "app/navigation/page_templates.h"

#include <utility>

#include "engine/scene/load_error.h"

void PageTemplates::Add(PageType type, std::string templatePath) {
    if (const std::string* known = Find(type)) {
        throw engine::LoadError("page " + PageTypeName(type) + " is served by " + *known +
                                " already; " + templatePath + " cannot serve it too");
    }
    entries.push_back({type, std::move(templatePath)});
}

// The result points into the list, so a later Add may leave it dangling.
const std::string* PageTemplates::Find(PageType type) const {
    for (const Entry& entry : entries) {
        if (entry.type == type)
            return &entry.templatePath;
    }
    return nullptr;
}
