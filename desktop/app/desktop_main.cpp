#include "desktop/app/desktop_main.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <exception>
#include <iostream>

#include "desktop/app/desktop_app.h"
#include "desktop/app/desktop_options.h"

namespace desktop {

int RunMain(int argc, char** argv, const ExtraComponents& extra) {
#if defined(__GLIBC__)
    // Pictures of a few megabytes come and go as lists scroll and pages open. glibc raises its
    // mmap threshold each time such a block is freed, and soon serves them from the heap, where
    // freed ones stay resident between live ones; a fixed threshold keeps each in a mapping of
    // its own that goes back to the system when freed.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    CommandLine commandLine = ParseCommandLine(argc, argv);
    if (!commandLine.options) {
        (commandLine.exitCode == 0 ? std::cout : std::cerr) << commandLine.output;
        return commandLine.exitCode;
    }
    try {
        DesktopApp app(std::move(*commandLine.options), std::cout, std::cerr, extra);
        return app.Run();
    } catch (const std::exception& e) {
        std::cerr << "modshelf: stopped by an unexpected error: " << e.what() << "\n";
        return kExitFailed;
    }
}

}  // namespace desktop
