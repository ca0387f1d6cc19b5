#include "app/ui/base/page_registration.h"

// The saving popup has no classes of its own: its template carries the page bases.
void RegisterSavingPage(PageRegistration& page) {
    page.Template(PageType::Saving, "pages/saving.json");
}
