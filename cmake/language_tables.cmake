# Writes the tables of the shipped languages as C++:
#
#   cmake -DLANGUAGES=<l1;l2...> -DPO_DIR=<folder> -DOUTPUT=<file.cpp>
#         [-DTABLE=<name>] [-DHEADER=<header>] -P language_tables.cmake
#
# The tables are the span TABLE (kCalculatorLanguages), declared in HEADER
# (resources/languages.h).
#
# Each translated entry of <PO_DIR>/<language>.po becomes a TranslatedText
# of its context, English text and translation. A PO file's strings are
# C string literals already, so they are written as they stand. Entries
# without a translation, fuzzy ones, obsolete ones and the header are left
# out (the program shows those texts in English); the tests make sure a
# shipped catalogue has none.

cmake_minimum_required(VERSION 3.25)
if(NOT TABLE)
  set(TABLE kCalculatorLanguages)
endif()
if(NOT HEADER)
  set(HEADER resources/languages.h)
endif()

# CMake's lists split at ';' and group at '[' ']': those characters are
# held as control characters while the lines are read.
string(ASCII 1 semicolon)
string(ASCII 2 open_bracket)
string(ASCII 3 close_bracket)

function(restore text result)
  string(REPLACE "${semicolon}" ";" text "${text}")
  string(REPLACE "${open_bracket}" "[" text "${text}")
  string(REPLACE "${close_bracket}" "]" text "${text}")
  set(${result} "${text}" PARENT_SCOPE)
endfunction()

set(out "// Made by cmake/language_tables.cmake from the catalogues of po/.\n\n")
string(APPEND out "#include <array>\n#include <span>\n\n#include \"${HEADER}\"\n\nnamespace {\n\n")
set(all)
foreach(language IN LISTS LANGUAGES)
  file(READ ${PO_DIR}/${language}.po content)
  string(REPLACE ";" "${semicolon}" content "${content}")
  string(REPLACE "[" "${open_bracket}" content "${content}")
  string(REPLACE "]" "${close_bracket}" content "${content}")
  string(REPLACE "\r" "" content "${content}")
  # A blank line ends an entry; one is added after the last.
  string(REPLACE "\n" ";" lines "${content}")
  list(APPEND lines "")

  set(entries "")
  set(count 0)
  set(field "")
  set(fuzzy FALSE)
  set(ctxt "")
  set(id "")
  set(str "")
  set(has_id FALSE)
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    if(line STREQUAL "" OR line MATCHES "^msgctxt ")
      # The end of an entry: either a blank line or the start of the next
      # entry, whose msgctxt comes first.
      if(has_id)
        string(REGEX REPLACE "[ ]*\"\"[ ]*" "" id_bare "${id}")
        string(REGEX REPLACE "[ ]*\"\"[ ]*" "" str_bare "${str}")
        if(NOT fuzzy AND NOT id_bare STREQUAL "" AND NOT str_bare STREQUAL "")
          if(ctxt STREQUAL "")
            set(ctxt "\"\"")
          endif()
          string(APPEND entries "    {${ctxt}, ${id}, ${str}},\n")
          math(EXPR count "${count} + 1")
        endif()
      endif()
      if(line STREQUAL "")
        set(fuzzy FALSE)
      endif()
      set(field "")
      set(ctxt "")
      set(id "")
      set(str "")
      set(has_id FALSE)
    endif()
    if(line MATCHES "^#,.*fuzzy")
      set(fuzzy TRUE)
    elseif(line MATCHES "^#")
      # A comment, or an obsolete entry ("#~").
    elseif(line MATCHES "^msgctxt (\".*\")$")
      set(field ctxt)
      set(ctxt "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^msgid (\".*\")$")
      set(field id)
      set(id "${CMAKE_MATCH_1}")
      set(has_id TRUE)
    elseif(line MATCHES "^msgstr (\".*\")$")
      set(field str)
      set(str "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^msgid_plural |^msgstr\\[")
      message(FATAL_ERROR "${language}.po: the calculator's texts have no plural forms")
    elseif(line MATCHES "^\".*\"$")
      if(field STREQUAL "")
        message(FATAL_ERROR "${language}.po: a string outside an entry: ${line}")
      endif()
      string(APPEND ${field} " ${line}")
    endif()
  endforeach()
  restore("${entries}" entries)
  string(MAKE_C_IDENTIFIER "${language}" name)
  string(APPEND out "// ${language}\nconstexpr std::array<TranslatedText, ${count}> kTexts_${name}{{\n${entries}}};\n\n")
  list(APPEND all "    {\"${language}\", kTexts_${name}},\n")
endforeach()
list(LENGTH LANGUAGES language_count)
string(REPLACE ";" "" all "${all}")
string(APPEND out "constexpr std::array<LanguageTexts, ${language_count}> kLanguages{{\n${all}}};\n\n}  // namespace\n\n")
string(APPEND out "extern const std::span<const LanguageTexts> ${TABLE};\n")
string(APPEND out "const std::span<const LanguageTexts> ${TABLE} = kLanguages;\n")
file(WRITE ${OUTPUT}.new "${out}")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
