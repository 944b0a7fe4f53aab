# Cross-builds for 32-bit Arm Linux with hardware floating point (Debian's
# armhf: ARMv7, Thumb-2, VFPv3-D16) with Debian's cross compiler
# (g++-arm-linux-gnueabihf); its programs run under qemu-arm-static.
#
#   cmake -S . -B build-armhf --toolchain cmake/linux-armhf.cmake
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(triplet arm-linux-gnueabihf)
set(qemu qemu-arm-static)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
