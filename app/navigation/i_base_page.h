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
    // A press of the back key while the page is on top of the navigator's back stack: true when
    // the page takes it (whether it reacts or deliberately does nothing), false to leave it to the
    // system, which on a phone leaves the app.
    virtual bool OnBackKey() { return false; }
};
