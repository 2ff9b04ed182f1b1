# The Windows programs for users: a ZIP that a user unpacks and runs, and an
# installer for one user (NSIS), both with qorcalc.exe, qorcalc-cli.exe, a
# short read-me and the licence with the notices of the run-time libraries
# that the programs carry. Both programs are statically linked and need only
# Windows' own DLLs.
foreach(program qorcalc qorcalc-cli)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION .)
  endif()
endforeach()

# The text files as Windows' own editors read them: lines ending in CR LF.
# LICENSE.txt is the MIT licence followed by the run-time libraries' notices.
function(qorcalc_windows_text output)
  set(text "")
  foreach(source IN LISTS ARGN)
    file(READ ${source} part)
    string(REGEX REPLACE "\n+$" "" part "${part}")
    if(text)
      string(APPEND text "\n\n")
    endif()
    string(APPEND text "${part}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  endforeach()
  string(APPEND text "\n")
  string(REPLACE "\r\n" "\n" text "${text}")
  file(CONFIGURE OUTPUT ${output} CONTENT "${text}" @ONLY NEWLINE_STYLE CRLF)
endfunction()
set(text_folder ${CMAKE_CURRENT_BINARY_DIR}/windows)
qorcalc_windows_text(${text_folder}/README.txt ${CMAKE_CURRENT_LIST_DIR}/README.txt)
qorcalc_windows_text(${text_folder}/LICENSE.txt ${PROJECT_SOURCE_DIR}/LICENSE ${CMAKE_CURRENT_LIST_DIR}/NOTICES.txt)
install(FILES ${text_folder}/README.txt ${text_folder}/LICENSE.txt DESTINATION .)

# The installer is the window's: its shortcut starts qorcalc.exe. The
# pictures of its pages are drawn at build time from the icon's drawings at
# the sizes the pages take (installer_art.py).
if(TARGET qorcalc)
  set(CPACK_GENERATOR ZIP NSIS)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(art_folder ${CMAKE_CURRENT_BINARY_DIR}/installer_art)
  set(CPACK_QORCALC_WELCOME_BITMAP ${art_folder}/welcome.bmp)
  set(CPACK_QORCALC_HEADER_BITMAP ${art_folder}/header.bmp)
  set(art_sources ${PROJECT_SOURCE_DIR}/resources/icon/qorcalc-32-color.xpm
                  ${PROJECT_SOURCE_DIR}/resources/icon/qorcalc-24-color.xpm)
  add_custom_command(
    OUTPUT ${CPACK_QORCALC_WELCOME_BITMAP} ${CPACK_QORCALC_HEADER_BITMAP}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${art_folder}
    COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/installer_art.py
            ${CPACK_QORCALC_WELCOME_BITMAP} ${CPACK_QORCALC_HEADER_BITMAP} ${art_sources}
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/installer_art.py ${PROJECT_SOURCE_DIR}/platform/web/render_png.py
            ${art_sources}
    COMMENT "Drawing the installer's pictures from the calculator's icon"
    VERBATIM)
  add_custom_target(qorcalc_installer_art ALL DEPENDS ${CPACK_QORCALC_WELCOME_BITMAP} ${CPACK_QORCALC_HEADER_BITMAP})

  # The installer's own texts in English and in each language of the
  # catalogues, as NSIS language strings, with NSIS's own texts for its
  # stock pages (installer_texts.py): each catalogue is compiled, and
  # checked, by msgfmt, and a text that a catalogue lacks stays English.
  set(texts_folder ${CMAKE_CURRENT_BINARY_DIR}/installer_texts)
  set(CPACK_QORCALC_LANGUAGE_STRINGS ${texts_folder}/languages.nsh)
  set(catalogues)
  set(catalogue_arguments)
  foreach(language IN LISTS QORCALC_LANGUAGES)
    set(catalogue ${texts_folder}/${language}.mo)
    add_custom_command(
      OUTPUT ${catalogue}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${texts_folder}
      COMMAND ${QORCALC_MSGFMT} --check -o ${catalogue} ${QORCALC_PO_DIR}/${language}.po
      DEPENDS ${QORCALC_PO_DIR}/${language}.po
      VERBATIM)
    list(APPEND catalogues ${catalogue})
    list(APPEND catalogue_arguments ${language}=${catalogue})
  endforeach()
  add_custom_command(
    OUTPUT ${CPACK_QORCALC_LANGUAGE_STRINGS}
    COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/installer_texts.py nsh
            ${CPACK_QORCALC_LANGUAGE_STRINGS} ${catalogue_arguments}
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/installer_texts.py ${catalogues} ${QORCALC_PO_DIR}/LINGUAS
    COMMENT "Writing the installer's texts in ${QORCALC_LANGUAGES}"
    VERBATIM)
  add_custom_target(qorcalc_installer_texts ALL DEPENDS ${CPACK_QORCALC_LANGUAGE_STRINGS})
else()
  set(CPACK_GENERATOR ZIP)
endif()
set(CPACK_PACKAGE_NAME qorcalc)
set(CPACK_PACKAGE_VENDOR "QORCALC developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_SYSTEM_NAME windows-x86_64)
set(CPACK_PACKAGE_FILE_NAME qorcalc-${PROJECT_VERSION}-windows-x86_64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR})

# The installer, from the project's own script template (NSIS.template.in
# here): installed for the user who runs it, without administrator rights,
# into that user's programs folder, with a Start-menu shortcut and an entry
# in that user's list of installed programs:
# qorcalc-<version>-windows-x86_64.exe beside the ZIP.
set(CPACK_NSIS_DISPLAY_NAME "QORCALC ${PROJECT_VERSION}")
set(CPACK_NSIS_PACKAGE_NAME "QORCALC")
set(CPACK_PACKAGE_INSTALL_DIRECTORY QORCALC)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY QORCALC)
set(CPACK_NSIS_MUI_ICON ${PROJECT_BINARY_DIR}/window/qorcalc_resources/qorcalc.ico)
set(CPACK_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/CPackOptions.cmake)
# A release's files keep the time of the last commit (SOURCE_DATE_EPOCH).
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/../clamp_times.cmake)
include(CPack)
