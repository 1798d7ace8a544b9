# SPDX-FileCopyrightText: The kyoso developers
# SPDX-License-Identifier: MIT
# The package's dates: a release's day, and its time of day when it gives one, in seconds since
# 1970 and as a Debian changelog writes it, across month ends, leap days and century years.
# Run with cmake -P.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/changelog.cmake)

foreach(case IN ITEMS
    "1970-01-01=0=Thu, 1 Jan 1970 00:00:00"
    "1970-03-01=5097600=Sun, 1 Mar 1970 00:00:00"
    "1999-12-31=946598400=Fri, 31 Dec 1999 00:00:00"
    "2000-02-29=951782400=Tue, 29 Feb 2000 00:00:00"
    "2000-03-01=951868800=Wed, 1 Mar 2000 00:00:00"
    "2024-01-09=1704758400=Tue, 9 Jan 2024 00:00:00"
    "2026-12-13=1797120000=Sun, 13 Dec 2026 00:00:00"
    "2026-12-13 18:05=1797185100=Sun, 13 Dec 2026 18:05:00"
    "2026-12-13 9:30=1797154200=Sun, 13 Dec 2026 09:30:00"
    "2100-03-01=4107542400=Mon, 1 Mar 2100 00:00:00")
  string(REPLACE "=" ";" case "${case}")
  list(GET case 0 date)
  list(GET case 1 expected_seconds)
  list(GET case 2 expected_stamp)
  kyoso_epoch_of("${date}" seconds stamp)
  if(NOT seconds EQUAL expected_seconds OR NOT stamp STREQUAL "${expected_stamp} +0000")
    message(SEND_ERROR
      "${date}: ${seconds}, ${stamp}; expected ${expected_seconds}, ${expected_stamp}")
  endif()
endforeach()
