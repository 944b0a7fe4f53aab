# Shared by the toolchain files of the Linux cross-builds (linux-arm64.cmake
# and its siblings), which set, before including this:
#   CMAKE_SYSTEM_PROCESSOR  the machine, as its own `uname -m` names it
#   triplet                 the GNU triplet of Debian's cross compilers
#                           (g++-<triplet>) and of their library root
#   qemu                    the qemu-user emulator that runs its programs
#
# Built programs and tests run under qemu-user (qemu-user-static), started by
# name: no binfmt registration is needed, which a container often lacks.
set(CMAKE_SYSTEM_NAME Linux)

set(CMAKE_C_COMPILER ${triplet}-gcc)
set(CMAKE_CXX_COMPILER ${triplet}-g++)

# Headers and libraries come from the architecture's tree only; programs (the
# build tools) from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# ctest, and GoogleTest's test discovery at build time, run the programs
# through qemu, which finds the dynamic loader and the shared libraries of a
# dynamically linked one (the tests) in the architecture's tree (-L). The
# program's own tests start it through the same command.
find_program(SUM_DEMO_QEMU NAMES ${qemu} NO_CMAKE_FIND_ROOT_PATH)
if(SUM_DEMO_QEMU)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${SUM_DEMO_QEMU} -L /usr/${triplet})
endif()
