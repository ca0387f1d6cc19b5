// The desktop program's main(): parses the command line and runs the app once. Shared by the
// product and by test programs that add components of their own. UI thread (the main thread).
#pragma once

#include "desktop/app/desktop_registration.h"

namespace desktop {

// Returns the process's exit code.
int RunMain(int argc, char** argv, const ExtraComponents& extra = {});

}  // namespace desktop
