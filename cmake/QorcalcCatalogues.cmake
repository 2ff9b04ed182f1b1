# The calculator's catalogues: po/LINGUAS names the languages it ships, one
# PO file each (po/<language>.po). At build time every catalogue is checked
# with msgfmt and becomes a table of texts compiled into the programs; none
# is read from disk at run time. The template the translators work from is
# made by po/CMakeLists.txt from fragments (see qorcalc_add_pot_fragment).

find_program(QORCALC_MSGFMT msgfmt REQUIRED NO_CMAKE_FIND_ROOT_PATH DOC "gettext's msgfmt")
find_program(QORCALC_MSGCAT msgcat REQUIRED NO_CMAKE_FIND_ROOT_PATH DOC "gettext's msgcat")
find_program(QORCALC_MSGCMP msgcmp REQUIRED NO_CMAKE_FIND_ROOT_PATH DOC "gettext's msgcmp")
find_program(QORCALC_MSGMERGE msgmerge REQUIRED NO_CMAKE_FIND_ROOT_PATH DOC "gettext's msgmerge")

set(QORCALC_PO_DIR ${PROJECT_SOURCE_DIR}/po)

# The shipped languages, in the order of po/LINGUAS (blank lines and "#"
# comments left out), and their catalogues.
file(STRINGS ${QORCALC_PO_DIR}/LINGUAS qorcalc_linguas_lines)
set(QORCALC_LANGUAGES)
foreach(line IN LISTS qorcalc_linguas_lines)
  string(REGEX REPLACE "#.*" "" line "${line}")
  string(REGEX MATCHALL "[^ \t]+" words "${line}")
  list(APPEND QORCALC_LANGUAGES ${words})
endforeach()
set(QORCALC_CATALOGUES)
foreach(language IN LISTS QORCALC_LANGUAGES)
  list(APPEND QORCALC_CATALOGUES ${QORCALC_PO_DIR}/${language}.po)
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${QORCALC_PO_DIR}/LINGUAS)

# Adds to the target the tables of every shipped language, as
# `kCalculatorLanguages` (resources/languages.h): each catalogue is first
# checked by msgfmt (its placeholders among them), which fails the build
# when it is broken.
function(qorcalc_language_tables target)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/language_tables.cpp)
  set(checks)
  foreach(language IN LISTS QORCALC_LANGUAGES)
    list(APPEND checks COMMAND ${QORCALC_MSGFMT} --check -o ${CMAKE_CURRENT_BINARY_DIR}/${language}.mo
                       ${QORCALC_PO_DIR}/${language}.po)
  endforeach()
  add_custom_command(
    OUTPUT ${output}
    ${checks}
    COMMAND ${CMAKE_COMMAND} "-DLANGUAGES=${QORCALC_LANGUAGES}" -DPO_DIR=${QORCALC_PO_DIR} -DOUTPUT=${output}
            -P ${PROJECT_SOURCE_DIR}/cmake/language_tables.cmake
    DEPENDS ${QORCALC_CATALOGUES} ${PROJECT_SOURCE_DIR}/cmake/language_tables.cmake ${QORCALC_PO_DIR}/LINGUAS
    COMMENT "Checking the catalogues and making their tables"
    VERBATIM)
  target_sources(${target} PRIVATE ${output})
endfunction()

# A fragment of the template: a .pot file that a rule of the build makes
# (FILE, its full path) and the target that makes it (TARGET). The template
# (target qorcalc_pot) is the msgcat of every fragment added before
# po/CMakeLists.txt is read: resources.pot of the window's texts, and those
# of the packaging and of qorcalc-cli.
function(qorcalc_add_pot_fragment)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "FILE;TARGET" "")
  set_property(GLOBAL APPEND PROPERTY QORCALC_POT_FRAGMENTS ${arg_FILE})
  if(arg_TARGET)
    set_property(GLOBAL APPEND PROPERTY QORCALC_POT_FRAGMENT_TARGETS ${arg_TARGET})
  endif()
endfunction()

# The locale a test runs a shipped language in: the language's own region
# where the catalogue names none (de_DE, ja_JP, pt_BR).
function(qorcalc_language_locale language output)
  if(language MATCHES "_")
    set(locale ${language})
  elseif(language STREQUAL "ja")
    set(locale ja_JP)
  else()
    string(TOUPPER ${language} region)
    set(locale ${language}_${region})
  endif()
  set(${output} ${locale} PARENT_SCOPE)
endfunction()
