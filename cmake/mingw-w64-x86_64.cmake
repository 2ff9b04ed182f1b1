# Cross-building the Windows programs on Debian with mingw-w64: 64-bit
# Windows, whose long double in this compiler is the x87 80-bit format.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The programs and tests run under Wine on the build machine.
find_program(QORCALC_WINE NAMES wine)
if(QORCALC_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${QORCALC_WINE})
endif()

# The programs carry their C and C++ run-time libraries: they need only
# Windows' own DLLs. The linker leaves the time of the build out of their
# headers, so that the same sources give the same programs. (Stripping a
# program writes a time there again: SOURCE_DATE_EPOCH where it is set, as
# scripts/release.sh sets it for CPack's strip.)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--no-insert-timestamp")
