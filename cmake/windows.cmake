# What the Windows build adds: the C++ runtime linked in (the program then
# needs only the libraries' DLLs beside it, and the UTF-8 conversion of
# platform/base/utf8_locale_windows.cpp takes the C library's place inside
# it), the DLLs copied beside the programs so they run from the build
# folder, the Wine prefix they run in there, and the zip package.
# _POSIX_THREAD_SAFE_FUNCTIONS: MinGW's localtime_r and gmtime_r.
# SDL_MAIN_HANDLED: main stays the program's own (SDL would rename it).
add_compile_definitions(_WIN32_WINNT=0x0A00 WINVER=0x0A00 UNICODE _UNICODE NOMINMAX WIN32_LEAN_AND_MEAN
                        _POSIX_THREAD_SAFE_FUNCTIONS SDL_MAIN_HANDLED)
add_link_options(-static-libgcc -static-libstdc++ -Wl,--undefined=mbrtowc)

file(GLOB qt_windows_dlls ${QT_WINDOWS_DEPS}/bin/*.dll)
find_file(QT_WINPTHREAD_DLL libwinpthread-1.dll PATHS /usr/x86_64-w64-mingw32/lib NO_CMAKE_FIND_ROOT_PATH REQUIRED)
list(APPEND qt_windows_dlls ${QT_WINPTHREAD_DLL})
file(COPY ${qt_windows_dlls} DESTINATION ${CMAKE_BINARY_DIR})

# Windows has no DejaVu fonts: the program finds them in fonts/ beside it.
set(qt_dejavu /usr/share/fonts/truetype/dejavu)
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
  if(NOT EXISTS ${qt_dejavu}/${font})
    message(FATAL_ERROR "${qt_dejavu}/${font} is missing: install fonts-dejavu-core (scripts/install-deps.sh)")
  endif()
  file(COPY ${qt_dejavu}/${font} DESTINATION ${CMAKE_BINARY_DIR}/fonts)
endforeach()
file(COPY_FILE /usr/share/doc/fonts-dejavu-core/copyright ${CMAKE_BINARY_DIR}/fonts/LICENSE.txt)

if(NOT QT_WINE)
  message(FATAL_ERROR "the Windows build runs its picture generator through wine64: install it (scripts/install-deps.sh)")
endif()
execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/wine-prefix.sh ${QT_WINE_PREFIX} RESULT_VARIABLE qt_wine_prefix_made)
if(NOT qt_wine_prefix_made EQUAL 0)
  message(FATAL_ERROR "cannot make the Wine prefix ${QT_WINE_PREFIX}")
endif()

# quorvel-tools-VERSION-windows-x64.zip: one folder of that name with the
# program, its DLLs, pictures and fonts, the README for Windows users and
# the licences.
set(qt_package_name quorvel-tools-${PROJECT_VERSION}-windows-x64)
set(qt_package_root ${CMAKE_BINARY_DIR}/package)
set(qt_package_dir ${qt_package_root}/${qt_package_name})
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows-readme.txt ${CMAKE_BINARY_DIR}/README-windows.txt @ONLY)
add_custom_target(windows-package
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${qt_package_root} ${CMAKE_BINARY_DIR}/${qt_package_name}.zip
  COMMAND ${CMAKE_COMMAND} -E make_directory ${qt_package_dir}/licences
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:quorvel-tools> ${qt_windows_dlls} ${qt_package_dir}
  COMMAND ${CMAKE_STRIP} ${qt_package_dir}/quorvel-tools.exe
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_BINARY_DIR}/resources ${qt_package_dir}/resources
  COMMAND ${CMAKE_COMMAND} -E rm -f ${qt_package_dir}/resources/.assetgen-stamp
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_BINARY_DIR}/fonts ${qt_package_dir}/fonts
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${QT_WINDOWS_DEPS}/share/licences ${qt_package_dir}/licences
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/README-windows.txt ${qt_package_dir}/README.txt
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/packaging/copyright ${qt_package_dir}/copyright.txt
  COMMAND ${CMAKE_COMMAND} -E chdir ${qt_package_root}
          ${CMAKE_COMMAND} -E tar cf ${CMAKE_BINARY_DIR}/${qt_package_name}.zip --format=zip ${qt_package_name}
  DEPENDS quorvel-tools qt_resources
  COMMENT "Packing ${qt_package_name}.zip"
  VERBATIM)
