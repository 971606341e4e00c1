# SPDX-FileCopyrightText: 2026 Quintor-Entwickler
#
# SPDX-License-Identifier: GPL-3.0-or-later

# cmake -DSOURCE_DIR=<folder> -P NoPrivateQt.cmake
# Fails when a source file below SOURCE_DIR uses what Qt keeps to itself:
# its internal functions (named "qt_" and called or declared), its private
# headers, or the pictures in its own resources. They change or vanish
# between Qt versions without notice.
file(GLOB_RECURSE sources "${SOURCE_DIR}/*.cpp" "${SOURCE_DIR}/*.h")
set(patterns
  "(^|[^A-Za-z0-9_])qt_[A-Za-z0-9_]+[ \t]*\\("
  "#[ \t]*include[ \t]*[<\"][^>\"]*(_p\\.h|/private/)"
  ":/qt-project\\.org")
set(found "")
foreach(source IN LISTS sources)
  foreach(pattern IN LISTS patterns)
    file(STRINGS "${source}" lines REGEX "${pattern}")
    foreach(line IN LISTS lines)
      string(STRIP "${line}" line)
      string(APPEND found "${source}: ${line}\n")
    endforeach()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "Private parts of Qt used:\n${found}")
endif()
