# One library per source folder, built from every .cpp in it, so adding a
# file needs no edit here. DEPS names exactly the libraries the folder
# uses: the folders below it, the engine's modules and outside libraries.
#
# A folder sees its own headers and those of what it links, and no others:
# its include folder in the build tree holds only a link to its sources
# (as the engine's modules do), and the folders it links bring theirs. So
# an include that reaches a layer the folder may not use does not compile.
function(qt_folder_include_root out)
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(root ${CMAKE_CURRENT_BINARY_DIR}/include)
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  set(${out} ${root} PARENT_SCOPE)
endfunction()

function(qt_folder_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  qt_keep_platform_variants(sources)
  qt_folder_include_root(include_root)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${include_root})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()
