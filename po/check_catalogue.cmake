# Checks one catalogue against the translators' template:
#
#   cmake -DCATALOGUE=<l.po> -DTEMPLATE=<qorcalc.pot> -DMSGFMT=.. -DMSGCMP=.. -DMSGMERGE=..
#         -DWORK=<folder> -P check_catalogue.cmake
#
# It fails when msgfmt finds the catalogue broken, when a text of the
# template is missing from it, fuzzy or untranslated, or when a translation
# drops, adds or changes a placeholder ("%s") of its English text, whatever
# flags the catalogue itself gives the entry: they are checked with the
# template's.

cmake_minimum_required(VERSION 3.25)
file(MAKE_DIRECTORY ${WORK})
get_filename_component(name ${CATALOGUE} NAME)

execute_process(COMMAND ${MSGFMT} --check -o ${WORK}/${name}.mo ${CATALOGUE} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${name}: msgfmt --check finds the catalogue broken")
endif()
execute_process(COMMAND ${MSGCMP} ${CATALOGUE} ${TEMPLATE} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${name}: texts of the template are missing, fuzzy or untranslated (msgcmp above)")
endif()
execute_process(COMMAND ${MSGMERGE} --quiet --no-fuzzy-matching -o ${WORK}/merged-${name} ${CATALOGUE} ${TEMPLATE}
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${name}: msgmerge cannot merge the catalogue with the template")
endif()
# msgmerge gives each entry the template's flags, and marks fuzzy one whose
# translation does not keep the placeholders of a c-format text.
execute_process(COMMAND ${MSGFMT} --check-format -o ${WORK}/merged-${name}.mo ${WORK}/merged-${name}
                RESULT_VARIABLE failed)
if(NOT failed)
  execute_process(COMMAND ${MSGCMP} ${WORK}/merged-${name} ${TEMPLATE} RESULT_VARIABLE failed)
endif()
if(failed)
  message(FATAL_ERROR "${name}: a translation breaks a placeholder of its text (msgfmt above)")
endif()
message(STATUS "${name}: complete, every placeholder kept")
