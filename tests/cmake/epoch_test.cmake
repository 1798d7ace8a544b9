# SPDX-FileCopyrightText: The kyoso developers
# SPDX-License-Identifier: MIT
# The package's dates: a release's day in seconds since 1970 and as a Debian changelog writes it,
# across month ends, leap days and century years. Run with cmake -P.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/changelog.cmake)

foreach(case IN ITEMS
    "1970-01-01=0=Thu, 1 Jan 1970" "1970-03-01=5097600=Sun, 1 Mar 1970"
    "1999-12-31=946598400=Fri, 31 Dec 1999" "2000-02-29=951782400=Tue, 29 Feb 2000"
    "2000-03-01=951868800=Wed, 1 Mar 2000" "2024-01-09=1704758400=Tue, 9 Jan 2024"
    "2026-12-13=1797120000=Sun, 13 Dec 2026" "2100-03-01=4107542400=Mon, 1 Mar 2100")
  string(REPLACE "=" ";" case "${case}")
  list(GET case 0 date)
  list(GET case 1 expected_seconds)
  list(GET case 2 expected_day)
  kyoso_epoch_of(${date} seconds stamp)
  if(NOT seconds EQUAL expected_seconds OR NOT stamp STREQUAL "${expected_day} 00:00:00 +0000")
    message(SEND_ERROR "${date}: ${seconds}, ${stamp}; expected ${expected_seconds}, ${expected_day}")
  endif()
endforeach()
