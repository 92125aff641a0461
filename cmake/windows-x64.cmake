# Cross-builds the 64-bit Windows program with MinGW-w64 (the POSIX thread
# model, for std::thread and std::mutex). The libraries come from the folder
# scripts/build-windows-deps.sh fills, given as QT_WINDOWS_DEPS.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_STRIP x86_64-w64-mingw32-strip)

if(NOT QT_WINDOWS_DEPS)
  set(QT_WINDOWS_DEPS $ENV{QT_WINDOWS_DEPS})
endif()
if(NOT IS_DIRECTORY "${QT_WINDOWS_DEPS}")
  message(FATAL_ERROR "QT_WINDOWS_DEPS must name the folder scripts/build-windows-deps.sh prints")
endif()
# Passed on to the projects CMake tries compiling along the way.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QT_WINDOWS_DEPS)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${QT_WINDOWS_DEPS})
set(CMAKE_PREFIX_PATH ${QT_WINDOWS_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_LIBDIR} ${QT_WINDOWS_DEPS}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# The picture generator and the tests run through Wine on the build
# machine, in a prefix of the build folder's own (cmake/windows.cmake makes
# it), never in the user's ~/.wine.
find_program(QT_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
set(QT_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_COMMAND} -E env WINEPREFIX=${QT_WINE_PREFIX} WINEDEBUG=-all
    WINEDLLOVERRIDES=mscoree,mshtml= ${QT_WINE})
