# Cross build for 64-bit ARM (the phones' CPU) with Debian's cross toolchain
# (crossbuild-essential-arm64) and the libraries as :arm64 packages
# (dpkg --add-architecture arm64). Tests run under qemu-aarch64.
# Usage: cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/aarch64-linux-gnu.cmake
# (this folder is not one of the build's feature fragments in cmake/*.cmake).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# Debian's multiarch layout: the arm64 libraries sit in /usr/lib/aarch64-linux-gnu
# beside the host's, the headers in /usr/include. Libraries and pkg-config
# files are looked up in the arm64 folders only, programs on the host.
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_IGNORE_PATH /usr/lib/x86_64-linux-gnu /lib/x86_64-linux-gnu)
find_program(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config)

# Test programs (and the game the tests start) run under the emulator, with
# the arm64 C library of libc6:arm64 and its own loader (/lib/ld-linux-aarch64.so.1).
# Not with -L /usr/aarch64-linux-gnu: that takes the loader of the cross
# toolchain's libc (another build of glibc), while the libraries come from
# /usr/lib/aarch64-linux-gnu with libc6:arm64's libc.so.6; a loader and a libc
# of two builds disagree on their shared data, and the first thread made
# loops forever in pthread_create.
find_program(TOVRIKA_QEMU_AARCH64 qemu-aarch64)
if(TOVRIKA_QEMU_AARCH64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TOVRIKA_QEMU_AARCH64})
endif()
