// The desktop program: parses the command line and runs the app once.
#include <exception>
#include <iostream>

#include "desktop/app/desktop_app.h"
#include "desktop/app/desktop_options.h"

int main(int argc, char** argv) {
    desktop::CommandLine commandLine = desktop::ParseCommandLine(argc, argv);
    if (!commandLine.options) {
        (commandLine.exitCode == 0 ? std::cout : std::cerr) << commandLine.output;
        return commandLine.exitCode;
    }
    try {
        desktop::DesktopApp app(std::move(*commandLine.options), std::cout, std::cerr);
        return app.Run();
    } catch (const std::exception& e) {
        std::cerr << "modshelf: stopped by an unexpected error: " << e.what() << "\n";
        return desktop::kExitFailed;
    }
}
