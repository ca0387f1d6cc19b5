// IBasePage: the interface of page controllers; the navigator hands each opening's request to the
// page through it. UI thread only.
#pragma once

#include <memory>

#include "app/navigation/page_config.h"

class IBasePage {
  public:
    virtual ~IBasePage() = default;
    // Called by the navigator every time it shows the page, after the page has become active.
    // The request is shared: a page that needs it after Init keeps the pointer.
    virtual void Init(std::shared_ptr<PageConfig> cfg) = 0;
};
