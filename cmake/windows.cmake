# What the Windows build adds: the C++ runtime linked in (the program then
# needs only the libraries' DLLs beside it, and the UTF-8 conversion of
# platform/base/utf8_locale_windows.cpp takes the C library's place inside
# it), the DLLs copied beside the programs so they run from the build
# folder, and the zip package.
# _POSIX_THREAD_SAFE_FUNCTIONS: MinGW's localtime_r and gmtime_r.
# SDL_MAIN_HANDLED: main stays the program's own (SDL would rename it).
add_compile_definitions(_WIN32_WINNT=0x0A00 WINVER=0x0A00 UNICODE _UNICODE NOMINMAX WIN32_LEAN_AND_MEAN
                        _POSIX_THREAD_SAFE_FUNCTIONS SDL_MAIN_HANDLED)
add_link_options(-static-libgcc -static-libstdc++ -Wl,--undefined=mbrtowc)

file(GLOB qt_windows_dlls ${QT_WINDOWS_DEPS}/bin/*.dll)
find_file(QT_WINPTHREAD_DLL libwinpthread-1.dll PATHS /usr/x86_64-w64-mingw32/lib NO_CMAKE_FIND_ROOT_PATH REQUIRED)
list(APPEND qt_windows_dlls ${QT_WINPTHREAD_DLL})
file(COPY ${qt_windows_dlls} DESTINATION ${CMAKE_BINARY_DIR})
