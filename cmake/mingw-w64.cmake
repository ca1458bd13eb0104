# Cross-building for 64-bit Windows with Debian's mingw-w64 (posix threads,
# which std::thread and Qt need). Programs built here run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KROK_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KROK_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KROK_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${KROK_MINGW}-windres)

# Headers, libraries and packages come from the mingw tree and from the
# prefixes named in CMAKE_PREFIX_PATH (the cross-built Qt and GoogleTest);
# programs run at build time are the build machine's own.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${KROK_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# Test programs and tools that CMake runs (test discovery, CTest) start
# through Wine, unless the command line names another emulator.
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/lib/wine-run)
endif()
