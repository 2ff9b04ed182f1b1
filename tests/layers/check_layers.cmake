# Checks what each layer of the calculator includes:
#
#   cmake -DROOT=<source tree> [-DEXPECTED=<file>] -P check_layers.cmake
#
# Every #include of every source file under text/, engine/, platform/,
# resources/, window/ and cli/ is held against the rules of its layer below.
# Each breach is printed as "breach: <file>: <include>"; the check fails when
# there is any. With EXPECTED, a file listing "<file>: <include>" lines, the
# check passes only when it finds exactly those breaches: the test of the
# check itself, on a tree built of breaches.

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/report_findings.cmake)

if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<source tree> [-DEXPECTED=<file>] -P check_layers.cmake")
endif()

# What a file of the layer may include, as regular expressions over the
# included name. A name without a folder is a private header beside the file
# (or a generated file such as a .moc); it is allowed when that file is there.
set(allowed_text "^text/")
set(allowed_engine "^engine/;^text/")
set(allowed_platform "^platform/;^text/")
set(allowed_resources "^resources/;^platform/resources\\.h$;^platform/window_api\\.h$;^platform/dialog_api\\.h$;^icon/")
set(allowed_window "^window/;^engine/;^text/;^resources/;^platform/dialog_api\\.h$;^platform/window_api\\.h$;^platform/resources\\.h$")
# qorcalc-cli chooses its language as the window does, from the platform's
# pure choice of a language and its tables of texts.
set(allowed_cli "^cli/;^engine/;^text/;^platform/languages\\.h$;^platform/resources\\.h$")

# A backend of the dialog manager (platform/qt, platform/web, platform/memory)
# and the dialog manager itself include neither resources/ nor window/: they
# are the program's, which the platform layer knows nothing of.
#
# Whether a system header <name> is allowed: Qt only in the Qt platform, the
# Windows headers only in the Win32 platform and in the command line's own
# streams on Windows (text/utf16.h converts their UTF-16 for both),
# emscripten's only in the web platform (and the command line's streams under
# node), MPFR only in the engine, the C and C++ libraries (and POSIX for the
# command line) everywhere.
function(system_header_allowed layer file name result)
  set(ok TRUE)
  if(name MATCHES "^Q" OR name MATCHES "^qt" OR name MATCHES "^Qt")
    if(NOT file MATCHES "^platform/qt/")
      set(ok FALSE)
    endif()
  elseif(name MATCHES "^(windows|winuser|commctrl|shellapi|windowsx|initguid|oleacc)\\.h$")
    if(NOT file MATCHES "^platform/win32/" AND NOT file STREQUAL "cli/standard_streams_windows.cpp")
      set(ok FALSE)
    endif()
  elseif(name MATCHES "^emscripten")
    if(NOT file MATCHES "^platform/web/" AND NOT file STREQUAL "cli/standard_streams_posix.cpp")
      set(ok FALSE)
    endif()
  elseif(name MATCHES "^mpfr\\.h$|^gmp\\.h$")
    if(NOT layer MATCHES "^engine")
      set(ok FALSE)
    endif()
  endif()
  set(${result} ${ok} PARENT_SCOPE)
endfunction()

set(breaches)
foreach(folder text engine platform resources window cli)
  file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
  foreach(file IN LISTS files)
    set(layer ${folder})
    get_filename_component(dir ${ROOT}/${file} DIRECTORY)
    file(STRINGS ${ROOT}/${file} lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS lines)
      if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
        set(included ${CMAKE_MATCH_1})
        set(ok FALSE)
        if(included MATCHES "\\.\\.")
          set(ok FALSE)  # no climbing out of the file's own folder
        elseif(NOT included MATCHES "/" OR included MATCHES "^icon/")
          if(EXISTS ${dir}/${included} OR included MATCHES "\\.moc$")
            set(ok TRUE)
          endif()
        endif()
        if(NOT ok AND NOT included MATCHES "\\.\\.")
          foreach(pattern IN LISTS allowed_${layer})
            if(included MATCHES "${pattern}")
              set(ok TRUE)
            endif()
          endforeach()
        endif()
      elseif(line MATCHES "#[ \t]*include[ \t]*<([^>]+)>")
        set(system_name ${CMAKE_MATCH_1})
        set(included <${system_name}>)
        system_header_allowed(${layer} ${file} ${system_name} ok)
        # The dialog manager is standard C++ alone: of the system's headers,
        # only the standard library's, which have neither a folder nor a
        # suffix nor a capital.
        if(file MATCHES "^platform/dialog_manager/" AND NOT system_name MATCHES "^[a-z_0-9]+$")
          set(ok FALSE)
        endif()
      else()
        continue()
      endif()
      if(NOT ok)
        list(APPEND breaches "${file}: ${included}")
      endif()
    endforeach()
  endforeach()
endforeach()

report_findings(breach breaches "${breaches}" "a layer includes what it must not"
                "every layer includes only what it may")
