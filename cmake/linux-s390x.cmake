# Cross-builds for IBM Z Linux (s390x), a big-endian machine, with Debian's
# cross compiler (g++-s390x-linux-gnu); its programs run under
# qemu-s390x-static.
#
#   cmake -S . -B build-s390x --toolchain cmake/linux-s390x.cmake
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(triplet s390x-linux-gnu)
set(qemu qemu-s390x-static)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
