# Cross-build for 64-bit Windows with mingw-w64 (POSIX thread model, so
# std::thread and std::mutex work). Everything is linked statically: the
# executables need no mingw DLL beside them, under Wine or on a real Windows.
# The test programs run through Wine (CMAKE_CROSSCOMPILING_EMULATOR), so
# GoogleTest's test discovery and ctest work from the Linux build host.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TARVELO_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TARVELO_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TARVELO_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${TARVELO_MINGW}-windres)

# Libraries and packages come from the mingw tree and from the prefixes named
# in TARVELO_MINGW_ONEK (a GoogleTest built with this toolchain, for one),
# never from the Linux host; programs (code generators) from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${TARVELO_MINGW} $ENV{TARVELO_MINGW_ONEK} ${TARVELO_MINGW_ONEK})
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TARVELO_MINGW_ONEK)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

find_program(TARVELO_WINE NAMES wine wine64)
if(TARVELO_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TARVELO_WINE})
endif()
