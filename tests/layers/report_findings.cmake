# The end of a check of the source tree: prints each finding as
# "<kind>: <finding>", then passes or fails. With EXPECTED, a file of
# "<finding>" lines, it passes only when it found exactly those (the test of
# the check itself, on a tree built to hold them); without, only when it
# found none, saying `failure` or `success`.
function(report_findings kind kinds findings failure success)
  foreach(finding IN LISTS findings)
    message("${kind}: ${finding}")
  endforeach()
  if(EXPECTED)
    file(STRINGS ${EXPECTED} expected REGEX "^[^#]")
    list(SORT expected)
    list(SORT findings)
    if(NOT expected STREQUAL findings)
      message(FATAL_ERROR "the check found other ${kinds} than the ${EXPECTED} lists")
    endif()
    list(LENGTH findings count)
    message("all ${count} ${kinds} of the tree were found")
  elseif(findings)
    message(FATAL_ERROR "${failure} (see the ${kinds} above)")
  else()
    message("${success}")
  endif()
endfunction()
