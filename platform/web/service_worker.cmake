# Writes a page's service worker from service_worker.js.in: the files it
# keeps (names relative to the page's folder), the page's name PREFIX and a
# digest of the files' contents that names the build, so that a build that
# changes any of them replaces the cache of the one before.
#   cmake -DTEMPLATE=... -DOUTPUT=... -DPREFIX=... -DFOLDER=... -DFILES="a|b|c" -P service_worker.cmake
string(REPLACE "|" ";" FILES "${FILES}")
set(digests "")
set(names "")
foreach(file IN LISTS FILES)
  if(NOT EXISTS ${FOLDER}/${file})
    message(FATAL_ERROR "The page's file ${FOLDER}/${file} is missing: the service worker cannot keep it")
  endif()
  file(SHA256 ${FOLDER}/${file} digest)
  string(APPEND digests "${file} ${digest}\n")
  list(APPEND names "'${file}'")
endforeach()
string(SHA256 digest "${digests}")
string(SUBSTRING ${digest} 0 16 digest)
set(QORCALC_WORKER_PREFIX "'${PREFIX}'")
set(QORCALC_WORKER_BUILD "'${digest}'")
list(JOIN names ",\n  " names)
set(QORCALC_WORKER_FILES "[\n  ${names},\n]")
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
