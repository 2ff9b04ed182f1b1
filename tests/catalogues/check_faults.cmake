# The catalogue check against catalogues broken in each way it must catch,
# and one that is whole:
#
#   cmake -DFIXTURES=<folder> -DCHECK=<check_catalogue.cmake> -DMSGFMT=.. -DMSGCMP=..
#         -DMSGMERGE=.. -DWORK=<folder> -P check_faults.cmake

cmake_minimum_required(VERSION 3.25)

# Each catalogue and whether the check must pass it.
set(cases
  good:pass
  missing:fail                       # a text of the template left out
  fuzzy:fail                         # a translation marked fuzzy
  empty:fail                         # an empty translation
  wrong_context:fail                 # the text under another role
  dropped_placeholder:fail           # "%s" left out of the translation
  dropped_placeholder_and_flag:fail  # the same, with the entry's c-format flag gone too
  changed_placeholder:fail           # "%s" turned into "%d"
)
set(wrong)
foreach(case IN LISTS cases)
  string(REPLACE ":" ";" parts ${case})
  list(GET parts 0 name)
  list(GET parts 1 expected)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DCATALOGUE=${FIXTURES}/${name}.po -DTEMPLATE=${FIXTURES}/template.pot
            -DMSGFMT=${MSGFMT} -DMSGCMP=${MSGCMP} -DMSGMERGE=${MSGMERGE} -DWORK=${WORK}/${name} -P ${CHECK}
    RESULT_VARIABLE failed OUTPUT_QUIET ERROR_QUIET)
  if(failed AND expected STREQUAL "pass")
    list(APPEND wrong "${name}: refused, but it is whole")
  elseif(NOT failed AND expected STREQUAL "fail")
    list(APPEND wrong "${name}: passed, but it is broken")
  endif()
endforeach()
if(wrong)
  string(REPLACE ";" "\n  " wrong "${wrong}")
  message(FATAL_ERROR "The catalogue check is wrong about:\n  ${wrong}")
endif()
