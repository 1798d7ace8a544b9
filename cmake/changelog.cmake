# SPDX-FileCopyrightText: The kyoso developers
# SPDX-License-Identifier: MIT
# Reads the releases out of CHANGELOG.md, so that the metainfo, the package's changelog and the
# manual page tell the same history and dates, and the version in project() is the one released.
# The reading is changelog.py's, with Python's own calendar, wrapping and escaping, run by the
# interpreter the configure finds or, in a test script, the one it is given.
if(NOT Python3_EXECUTABLE)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
endif()

# Reads `changelog` and sets, for the package kept by `maintainer` ("Name <address>"):
#   KYOSO_RELEASE_DATE       the newest release's date, year-month-day
#   KYOSO_RELEASE_EPOCH      its time (midnight UTC unless the heading gives one) in seconds
#                            since 1970
#   KYOSO_RELEASE_YEARS      the years of the first and the newest release, as 2026 or 2026-2027
#   KYOSO_RELEASES_XML       every release as AppStream <release> elements, newest first
#   KYOSO_DEBIAN_CHANGELOG   every release as an entry of a Debian changelog, newest first, its
#                            lines within 80 columns
# Stops the configure when the newest release is not PROJECT_VERSION: a new version gains its
# entry in the changelog first. Stops it too when a release is not later than the one below it,
# as Debian's changelog requires (a second release on one day gives its time of day in UTC), and
# at a heading of another form.
function(kyoso_read_changelog changelog maintainer)
  set(reader ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/changelog.py)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog} ${reader})
  execute_process(
    COMMAND ${Python3_EXECUTABLE} ${reader} ${changelog} ${PROJECT_VERSION} "${maintainer}"
    OUTPUT_VARIABLE values ERROR_VARIABLE refusal RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${refusal}")
  endif()
  foreach(name IN ITEMS RELEASE_DATE RELEASE_EPOCH RELEASE_YEARS RELEASES_XML DEBIAN_CHANGELOG)
    string(JSON value GET "${values}" ${name})
    set(KYOSO_${name} "${value}" PARENT_SCOPE)
  endforeach()
endfunction()
