# Cross-compiles for 64-bit Windows with Debian's mingw-w64, the variant with POSIX threads
# (std::thread and std::mutex need it). The runtime is linked statically, so that an executable
# needs no DLL beyond Windows' own.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ULVOX_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ULVOX_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ULVOX_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${ULVOX_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ULVOX_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# The windows preset runs the built programs under Wine (its CMAKE_CROSSCOMPILING_EMULATOR).
