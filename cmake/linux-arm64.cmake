# Cross-builds for 64-bit Arm Linux (arm64) with Debian's cross compiler
# (g++-aarch64-linux-gnu); its programs run under qemu-aarch64-static.
#
#   cmake -S . -B build-arm64 --toolchain cmake/linux-arm64.cmake
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(triplet aarch64-linux-gnu)
set(qemu qemu-aarch64-static)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
