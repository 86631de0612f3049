# 64-bit Windows with Debian's MinGW-w64 (the POSIX-threads variant of its compilers). The
# programs link the MinGW runtime statically, so they run on a bare Windows, and the build
# runs them under Wine: test discovery, ctest and anything else that starts a built program.
# The build takes it through cmake/mingw-w64-x86_64-deps.cmake, which adds the libraries.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_target x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_target}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_target}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_target}-windres)

# Libraries, headers and packages come from the MinGW tree only, never from the build machine's.
set(CMAKE_FIND_ROOT_PATH /usr/${mingw_target})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# No interprocedural register allocation. With it GCC lets a caller keep a value in a register
# that the callee, as it compiled that callee, leaves alone; but of an inline or template
# function compiled in many objects (Qt's and ours) the linker keeps one copy, which may use
# that register after all. Seen: Qt's QRandomGenerator lost its buffer pointer in the copy of
# std::mt19937 that a test's object brought, and the window tests crashed at start.
set(CMAKE_C_FLAGS_INIT "-fno-ipa-ra")
set(CMAKE_CXX_FLAGS_INIT "-fno-ipa-ra")

# Wine with a prefix of the build's own, quiet and without the .NET and browser engine installers
# a fresh prefix would offer; console programs need no display. Arguments are handed over as
# UTF-8, whatever the build machine's locale.
find_program(PELMORA_WINE NAMES wine wine64 PATHS /usr/lib/wine REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${CMAKE_COMMAND} -E env WINEPREFIX=${CMAKE_BINARY_DIR}/wine-prefix WINEDEBUG=-all
    WINEDLLOVERRIDES=mscoree,mshtml= LC_ALL=C.UTF-8 ${PELMORA_WINE})
