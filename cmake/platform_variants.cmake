# A source that differs per operating system comes as NAME_posix.cpp and
# NAME_windows.cpp beside the NAME.h they both implement; a build takes the
# one of its own system.
function(qt_keep_platform_variants sources_var)
  if(WIN32)
    list(FILTER ${sources_var} EXCLUDE REGEX "_posix\\.cpp$")
  else()
    list(FILTER ${sources_var} EXCLUDE REGEX "_windows\\.cpp$")
  endif()
  set(${sources_var} ${${sources_var}} PARENT_SCOPE)
endfunction()
