# Batched compiles (IT_UNITY): a target's sources are compiled a few at a time, each batch one generated file that
# includes its members, and the client's libraries read their common headers precompiled. Most of a compile here is
# spent reading the standard and platform headers and instantiating the same templates again, so a batch of two dozen
# files costs little more than one; the cold test build falls to a third. Off by default, since an edit then
# recompiles its whole batch; scripts/test turns it on.
#
# CMake's own unity build names the members by absolute path, which would keep a compiler cache from serving a clone
# of the tree in another folder; here they are named by their path below an include folder of the target.
option(IT_UNITY "Compile the sources in batches (faster cold builds, slower edits)" OFF)
set(IT_UNITY_BATCH 24 CACHE STRING "Sources per batched compile")

if(IT_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # A test fixture in an unnamed namespace is a base of the test classes: fine in the file that defines both, but
  # once the file is included into a batch GCC takes it for a header's type leaking into other files.
  add_compile_options(-Wno-subobject-linkage)
endif()

# The outside headers nearly every file of the client reads, and the platform's view headers its pages read.
set(IT_PCH_OUTSIDE <algorithm> <chrono> <filesystem> <functional> <map> <memory> <mutex> <nlohmann/json.hpp> <optional>
                   <string> <string_view> <vector>)
set(IT_PCH_PAGES ${IT_PCH_OUTSIDE} <platform/foundation/Application.h> <platform/graphics/Image.h>
                 <platform/ui/Button.h> <platform/ui/ImageView.h> <platform/ui/Label.h>
                 <platform/ui/NavigationController.h> <platform/ui/Screen.h> <platform/ui/TableView.h>
                 <platform/ui/TextField.h>)

# it_unity(target root [HEADERS header...]): batches the target's .cpp sources lying below root, folder by folder, so only the files of
# one folder share a compile. A source with compile settings of its own keeps its own compile. HEADERS are read
# precompiled by every compile of the target.
function(it_unity target root)
  if(NOT IT_UNITY)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 2 it_unity "" "" "HEADERS")
  if(it_unity_HEADERS)
    target_precompile_headers(${target} PRIVATE ${it_unity_HEADERS})
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(kept "")
  set(batches "")
  set(batch_text "")
  set(batch_size 0)
  set(batch_folder "")
  set(batch_index 0)
  # Writes the batch gathered so far (a macro, so it sees and sets the variables above).
  macro(it_unity_flush)
    if(batch_size GREATER 0)
      set(batch_file ${CMAKE_CURRENT_BINARY_DIR}/unity/${target}_${batch_index}.cpp)
      file(CONFIGURE OUTPUT ${batch_file} CONTENT "// Generated: one batched compile.\n${batch_text}" @ONLY)
      list(APPEND batches ${batch_file})
      math(EXPR batch_index "${batch_index} + 1")
      set(batch_text "")
      set(batch_size 0)
    endif()
  endmacro()
  foreach(source IN LISTS sources)
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} OUTPUT_VARIABLE path)
    cmake_path(IS_PREFIX root ${path} NORMALIZE below_root)
    get_source_file_property(own_definitions ${source} COMPILE_DEFINITIONS)
    if(NOT path MATCHES "\\.cpp$" OR NOT below_root OR own_definitions)
      list(APPEND kept ${source})
      continue()
    endif()
    file(RELATIVE_PATH relative ${root} ${path})
    cmake_path(GET relative PARENT_PATH folder)
    if(batch_size EQUAL IT_UNITY_BATCH OR NOT folder STREQUAL batch_folder)
      it_unity_flush()
    endif()
    set(batch_folder "${folder}")
    string(APPEND batch_text "#include \"${relative}\"\n")
    math(EXPR batch_size "${batch_size} + 1")
  endforeach()
  it_unity_flush()
  set_property(TARGET ${target} PROPERTY SOURCES ${kept} ${batches})
  target_include_directories(${target} PRIVATE ${root})
endfunction()
