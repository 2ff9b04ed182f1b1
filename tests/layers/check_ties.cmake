# Checks that the files of a folder depend on one another in one direction
# only: no circle of files that each need the next, two that need each other
# included.
#
#   cmake -DFOLDERS=<folder;...> [-DARCHIVE=<library> -DARCHIVE_FOLDER=<folder> -DNM=<nm>]
#         [-DEXPECTED=<file>] -P check_ties.cmake
#
# A file is its name without .h or .cpp: a header and its source are one
# file. One file needs another when it includes the other's header, or,
# with ARCHIVE, the static library built of ARCHIVE_FOLDER, when its object uses
# a name that the other's object defines (a call made through a shared
# interface header, which no include shows). Each circle is printed as
# "circle: <folder>: a -> b -> a"; the check fails when there is any. With
# EXPECTED, a file listing such "<folder>: a -> b -> a" lines, it passes only
# when it finds exactly those: the test of the check itself.

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/report_findings.cmake)

if(NOT FOLDERS)
  message(FATAL_ERROR "usage: cmake -DFOLDERS=<folder;...> [-DARCHIVE=<library> "
                      "-DARCHIVE_FOLDER=<folder> -DNM=<nm>] [-DEXPECTED=<file>] -P check_ties.cmake")
endif()

# Adds the need of file `from` for file `to` to the folder's graph.
macro(add_need from to)
  if(NOT "${from}" STREQUAL "${to}")
    list(APPEND needs_${from} ${to})
    list(REMOVE_DUPLICATES needs_${from})
    list(APPEND nodes ${from} ${to})
    list(REMOVE_DUPLICATES nodes)
  endif()
endmacro()

# The file a path or an object in the library belongs to.
function(file_of path result)
  get_filename_component(name ${path} NAME)
  string(REGEX REPLACE "\\.(h|cpp)(\\.o|\\.obj)?$" "" name ${name})
  set(${result} ${name} PARENT_SCOPE)
endfunction()

# The shortest way from file `from` to file `to` along the needs, both
# included ("a;b;to"), in `result`; empty when `to` cannot be reached.
function(path_back from to result)
  set(queue ${from})
  set(seen ${from})
  set(reached_from_${from} "")
  while(queue)
    list(POP_FRONT queue node)
    if(node STREQUAL to)
      set(path)
      while(NOT node STREQUAL "")
        list(PREPEND path ${node})
        set(node "${reached_from_${node}}")
      endwhile()
      set(${result} ${path} PARENT_SCOPE)
      return()
    endif()
    foreach(next IN LISTS needs_${node})
      if(NOT next IN_LIST seen)
        list(APPEND seen ${next})
        set(reached_from_${next} ${node})
        list(APPEND queue ${next})
      endif()
    endforeach()
  endwhile()
  set(${result} "" PARENT_SCOPE)
endfunction()

set(circles)
foreach(folder IN LISTS FOLDERS)
  get_filename_component(folder_name ${folder} NAME)
  set(nodes)

  file(GLOB sources ${folder}/*.h ${folder}/*.cpp)
  foreach(source IN LISTS sources)
    file_of(${source} from)
    list(APPEND nodes ${from})
    list(REMOVE_DUPLICATES nodes)
    file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+\"")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"/]+)\".*" "\\1" included "${line}")
      if(EXISTS ${folder}/${included})
        file_of(${included} to)
        add_need(${from} ${to})
      endif()
    endforeach()
  endforeach()

  if(ARCHIVE AND folder STREQUAL ARCHIVE_FOLDER)
    execute_process(COMMAND ${NM} -A -P ${ARCHIVE} OUTPUT_VARIABLE symbols RESULT_VARIABLE failed
                    ERROR_QUIET)
    if(failed)
      message(FATAL_ERROR "${NM} cannot read ${ARCHIVE}")
    endif()
    string(REPLACE "\n" ";" symbols "${symbols}")
    set(users)
    foreach(line IN LISTS symbols)
      # "<archive>[<object>]: <name> <type> ..." as POSIX nm writes it.
      if(NOT line MATCHES "\\[([^]]+)\\]: ([^ ]+) ([A-Za-z])")
        continue()
      endif()
      file_of(${CMAKE_MATCH_1} object)
      set(name ${CMAKE_MATCH_2})
      if(CMAKE_MATCH_3 STREQUAL "U")
        list(APPEND users "${object} ${name}")
      elseif(CMAKE_MATCH_3 MATCHES "^[TDBRG]$")
        # A strong definition; weak ones are the inline functions every user
        # of a header holds a copy of.
        string(MD5 key "${name}")
        set(defined_by_${key} ${object})
      endif()
    endforeach()
    foreach(use IN LISTS users)
      string(REPLACE " " ";" use "${use}")
      list(GET use 0 object)
      list(GET use 1 name)
      string(MD5 key "${name}")
      if(DEFINED defined_by_${key})
        add_need(${object} ${defined_by_${key}})
      endif()
    endforeach()
  endif()

  # A circle is found from each of its files and each of its needs; it is
  # reported once, from its first file in name order.
  list(SORT nodes)
  foreach(start IN LISTS nodes)
    foreach(first IN LISTS needs_${start})
      path_back(${first} ${start} path)
      if(NOT path)
        continue()
      endif()
      set(lowest TRUE)
      foreach(node IN LISTS path)
        string(COMPARE LESS "${node}" "${start}" lower)
        if(lower)
          set(lowest FALSE)
        endif()
      endforeach()
      list(JOIN path " -> " shown)
      if(lowest AND NOT "${folder_name}: ${start} -> ${shown}" IN_LIST circles)
        list(APPEND circles "${folder_name}: ${start} -> ${shown}")
      endif()
    endforeach()
  endforeach()
  foreach(n IN LISTS nodes)
    unset(needs_${n})
  endforeach()
endforeach()

report_findings(circle circles "${circles}" "files of a folder need each other"
                "the files of each folder need one another in one direction only")
