# The Windows resources of a program: its version, its application manifest
# (per-monitor DPI awareness, the common controls of the running Windows)
# and, for the window, the icon group "QORCALC" made at build time from the
# same XPM images as the icon group data.
set(QORCALC_WINDOWS_DIR ${CMAKE_CURRENT_LIST_DIR})

function(qorcalc_windows_resources target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "ICON" "DESCRIPTION" "")
  set(QORCALC_RC_NAME ${target})
  set(QORCALC_RC_FILE ${target}.exe)
  set(QORCALC_RC_DESCRIPTION "${arg_DESCRIPTION}")
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources)
  set(QORCALC_RC_MANIFEST ${folder}/${target}.manifest)
  set(QORCALC_RC_ICON "")
  set(QORCALC_RC_ICON_LINE "version and manifest.")
  if(arg_ICON)
    find_program(QORCALC_CONVERT NAMES convert-im6.q16 convert REQUIRED)
    set(icon ${folder}/qorcalc.ico)
    set(images ${PROJECT_SOURCE_DIR}/resources/icon/qorcalc-32-mono.xpm
               ${PROJECT_SOURCE_DIR}/resources/icon/qorcalc-32-color.xpm
               ${PROJECT_SOURCE_DIR}/resources/icon/qorcalc-16-color.xpm
               ${PROJECT_SOURCE_DIR}/resources/icon/qorcalc-24-color.xpm)
    # One 32 x 32 image in two colours, one in 16: 1 and 4 bits a pixel; and
    # the 16 x 16 and 24 x 24 drawings in 16 colours, which the title bar and
    # the task bar take at 96 and 144 dpi instead of shrinking the 32.
    add_custom_command(OUTPUT ${icon}
      COMMAND ${QORCALC_CONVERT} ${images} ${icon}
      DEPENDS ${images}
      COMMENT "Making the icon group QORCALC from its XPM images"
      VERBATIM)
    set(QORCALC_RC_ICON "QORCALC ICON \"${icon}\"")
    set(QORCALC_RC_ICON_LINE "icon group, version and manifest.")
  endif()
  configure_file(${QORCALC_WINDOWS_DIR}/program.manifest.in ${QORCALC_RC_MANIFEST} @ONLY)
  configure_file(${QORCALC_WINDOWS_DIR}/program.rc.in ${folder}/${target}.rc @ONLY)
  target_sources(${target} PRIVATE ${folder}/${target}.rc)
  if(arg_ICON)
    set_source_files_properties(${folder}/${target}.rc PROPERTIES OBJECT_DEPENDS ${icon})
  endif()
endfunction()
