# A library the simulator needs before its first screen, linked from its archives into a program whose target sets
# IT_STATIC_DEPS and as the shared library into every other. Most of a cold start before main is the dynamic loader
# mapping shared libraries and binding their symbols; linked in, ICU, SQLite, libpng and libjpeg cost nothing there.
# The tests keep the shared libraries: their programs link faster and smaller. Without the archives, every program
# links the shared library. A library the first screen does not need is not linked at all but loaded on first use
# (libcrypto, libcurl, and the QR and demo server modules).
#   it_archives_or_shared(<name> <pkg-config target> ARCHIVES <file>... [WITH <link item>...])
# defines the interface target it_<name>; WITH names what the archives need besides (libz, libm...).
function(it_archives_or_shared name shared)
  cmake_parse_arguments(PARSE_ARGV 2 ARG "" "" "ARCHIVES;WITH")
  add_library(it_${name} INTERFACE)
  get_target_property(includes ${shared} INTERFACE_INCLUDE_DIRECTORIES)
  if(includes)
    target_include_directories(it_${name} SYSTEM INTERFACE ${includes})
  endif()
  set(archives "")
  foreach(file IN LISTS ARG_ARCHIVES)
    string(MAKE_C_IDENTIFIER "IT_ARCHIVE_${file}" variable)
    find_library(${variable} NAMES ${file})
    if(NOT ${variable})
      target_link_libraries(it_${name} INTERFACE ${shared})
      return()
    endif()
    list(APPEND archives ${${variable}})
  endforeach()
  set(static "$<BOOL:$<TARGET_PROPERTY:IT_STATIC_DEPS>>")
  target_link_libraries(it_${name} INTERFACE "$<${static}:${archives};${ARG_WITH}>" "$<$<NOT:${static}>:${shared}>")
endfunction()
