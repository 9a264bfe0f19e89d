# Cross-compiling for 64-bit Windows with MinGW-w64 (Debian's
# g++-mingw-w64-x86-64-posix: the posix thread model, which std::thread needs).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KUNO_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KUNO_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KUNO_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${KUNO_MINGW_TRIPLET}-windres)

# Libraries and headers for Windows come from the MinGW-w64 root only;
# programs (cmake's own helpers) from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${KUNO_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Cross-built programs (the tests, their discovery) run under Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine.sh)
