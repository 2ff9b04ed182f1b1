# Each layer's target exports only its own headers: they are linked into a
# directory of the target's own under the build tree, in the folder named by
# PREFIX, and that directory is the target's include directory. A file sees
# the headers of its own target and of the targets it links, nothing else,
# and still names them from the project's root ("engine/scanner.h").
function(qorcalc_export_headers target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "PREFIX" "HEADERS")
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  foreach(header IN LISTS arg_HEADERS)
    set(link ${root}/${arg_PREFIX}/${header})
    get_filename_component(folder ${link} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${header} ${link} SYMBOLIC)
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()
