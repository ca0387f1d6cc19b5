// PageTemplates: which template file serves which kind of page, as each page folder registers it.
// Filled at start-up, read by the navigator afterwards; UI thread only.
#pragma once

#include <string>
#include <vector>

#include "app/navigation/page_type.h"

class PageTemplates {
  public:
    struct Entry {
        PageType type = PageType::None;
        std::string templatePath;  // an asset path, such as "pages/main_menu.json"
    };

    // Records that `templatePath` serves `type`. Throws LoadError when `type` already has one, so
    // that two folders cannot both claim a page.
    void Add(PageType type, std::string templatePath);

    // The path registered for `type`, or null.
    const std::string* Find(PageType type) const;
    // In the order they were added.
    const std::vector<Entry>& Entries() const { return entries; }

  private:
    std::vector<Entry> entries;
};
