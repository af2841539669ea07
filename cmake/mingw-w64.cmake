# Cross-building for 64-bit Windows with Debian's MinGW-w64 compilers (the
# POSIX thread model, for std::thread and std::mutex). Everything is linked
# statically, so the .exe needs no DLL beside it:
#   cmake --preset windows
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(ZK_MINGW x86_64-w64-mingw32)
set(CMAKE_CXX_COMPILER ${ZK_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${ZK_MINGW}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${ZK_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# zlib's static archive rather than its import library.
set(ZLIB_USE_STATIC_LIBS ON)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
