#include "desktop/app/desktop_main.h"

#include <exception>
#include <iostream>

#include "desktop/app/desktop_app.h"
#include "desktop/app/desktop_options.h"

namespace desktop {

int RunMain(int argc, char** argv, const ExtraComponents& extra) {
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
