# Cross build for arm64 Linux (phones such as Mobian's and postmarketOS's) with Debian's cross
# toolchain (crossbuild-essential-arm64) and the ":arm64" dev packages installed beside the host's.
# scripts/setup-arm64 installs them. Tests and the build's own runs of the programs (test
# discovery) go through qemu-user, so they work without binfmt.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# Never with -L and the cross package's own loader (/usr/aarch64-linux-gnu): that older loader
# makes every thread spin. The arm64 libc6 of the multiarch install sits where the programs look
# for their loader (/lib/ld-linux-aarch64.so.1), so the emulator needs no prefix at all.
find_program(MODSHELF_QEMU_AARCH64 qemu-aarch64-static REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${MODSHELF_QEMU_AARCH64})

# Libraries and packages from the arm64 multiarch folders only; programs (python3, xvfb-run)
# from the host.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config CACHE FILEPATH "pkg-config for arm64")
