# Cross-builds for 64-bit Windows with Debian's MinGW-w64 compilers, the
# POSIX-threads variant (g++-mingw-w64-x86-64-posix). Programs and tests run
# under Wine (wine64): cmake -S . -B build-windows --toolchain cmake/mingw-w64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(triplet x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${triplet}-gcc-posix) # GoogleTest's sources need one
set(CMAKE_CXX_COMPILER ${triplet}-g++-posix)

# Headers and libraries from the MinGW-w64 tree only; programs from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Every program links its C++, GCC and threads runtimes in, so that it runs
# without MinGW-w64's DLLs beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# ctest runs Windows programs through Wine, with its prefix and its server's
# folder (which Wine makes in TMPDIR) in the build tree rather than in the home
# folder and /tmp, and no offer to install Mono or Gecko. Of Wine's debug output,
# only the loader's errors, such as a DLL not found: the others are about the
# display that a build machine lacks, and would fill the programs' standard error.
find_program(SUM_DEMO_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(SUM_DEMO_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR
        ${CMAKE_COMMAND} -E env WINEPREFIX=${CMAKE_BINARY_DIR}/wine TMPDIR=${CMAKE_BINARY_DIR}
        WINEDEBUG=-all,err+module WINEDLLOVERRIDES=mscoree,mshtml= ${SUM_DEMO_WINE})
endif()
