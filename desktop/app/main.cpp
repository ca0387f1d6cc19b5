// The desktop program: parses the command line and runs the app once.
#include "desktop/app/desktop_main.h"

int main(int argc, char** argv) {
    return desktop::RunMain(argc, argv);
}
