# Runs in CPack on the staged files, last before they are packed. With
# SOURCE_DATE_EPOCH set (scripts/release.sh sets it to the time of the last
# commit), every file and folder newer than that time is given it: the
# installer compiler stores each packed file's time as it finds it, which
# would otherwise be the time of the build (CPack's own archives, the ZIP
# and the Debian package, limit their entries' times to it themselves). The
# installer's pictures are packed too, from the build folder, into the
# installer and its uninstaller: they are given that time as well.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  return()
endif()
set(time "@$ENV{SOURCE_DATE_EPOCH}")
set(pictures)
foreach(picture IN ITEMS "${CPACK_QORCALC_WELCOME_BITMAP}" "${CPACK_QORCALC_HEADER_BITMAP}")
  if(picture AND EXISTS "${picture}")
    list(APPEND pictures "${picture}")
  endif()
endforeach()
execute_process(COMMAND find "${CPACK_TEMPORARY_DIRECTORY}" ${pictures} -newermt "${time}" -exec touch -h -d "${time}" {} +
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cannot set the staged files' times in ${CPACK_TEMPORARY_DIRECTORY}")
endif()
