# SPDX-FileCopyrightText: The kyoso developers
# SPDX-License-Identifier: MIT
# Reads the releases out of CHANGELOG.md, so that the metainfo, the package's changelog and the
# manual page tell the same history and dates, and the version in project() is the one released.

# Reads `changelog` and sets, for the package kept by `maintainer` ("Name <address>"):
#   KYOSO_RELEASE_DATE       the newest release's date, year-month-day
#   KYOSO_RELEASE_EPOCH      its time (midnight UTC unless the heading gives one) in seconds
#                            since 1970
#   KYOSO_RELEASE_YEARS      the years of the first and the newest release, as 2026 or 2026-2027
#   KYOSO_RELEASES_XML       every release as AppStream <release> elements, newest first
#   KYOSO_DEBIAN_CHANGELOG   every release as an entry of a Debian changelog, newest first
# Stops the configure when the newest release is not PROJECT_VERSION: a new version gains its
# entry in the changelog first. Stops it too when a release is not later than the one below it,
# as Debian's changelog requires: a second release on one day gives its time of day in UTC.
function(kyoso_read_changelog changelog maintainer)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog})
  file(STRINGS ${changelog} lines ENCODING UTF-8)
  set(heading "^## ([0-9.]+) \\((([0-9]+)-[0-9]+-[0-9]+)( [0-9]+:[0-9]+)?\\)$")
  set(versions)
  set(years)
  set(xml)
  set(debian)
  set(date)
  set(epoch)
  set(item)
  # A heading past the last line closes the last item and release.
  foreach(line IN LISTS lines ITEMS "## end")
    if(line MATCHES "^(- |##)" AND item)
      string(REPLACE "&" "&amp;" escaped "${item}")
      string(REPLACE "<" "&lt;" escaped "${escaped}")
      string(REPLACE ">" "&gt;" escaped "${escaped}")
      string(APPEND xml "          <li>${escaped}</li>\n")
      kyoso_wrap("${item}" 80 "  * " "    " wrapped)
      string(APPEND debian "${wrapped}")
      set(item)
    endif()
    if(line MATCHES "^##" AND versions)
      string(APPEND xml "        </ul>\n      </description>\n    </release>\n")
      string(APPEND debian "\n -- ${maintainer}  ${release_time}\n\n")
    endif()
    if(line MATCHES "${heading}")
      set(release_date ${CMAKE_MATCH_2})
      list(APPEND versions ${CMAKE_MATCH_1})
      list(APPEND years ${CMAKE_MATCH_3})
      kyoso_epoch_of("${CMAKE_MATCH_2}${CMAKE_MATCH_4}" release_epoch release_time)
      if(NOT date)
        set(date ${release_date})
        set(epoch ${release_epoch})
      elseif(NOT release_epoch LESS later_epoch)
        message(FATAL_ERROR "${changelog}: ${line} is not earlier than the release above it")
      endif()
      set(later_epoch ${release_epoch})
      string(APPEND xml "    <release version=\"${CMAKE_MATCH_1}\" date=\"${release_date}\">\n"
                        "      <description>\n        <ul>\n")
      string(APPEND debian "kyoso (${CMAKE_MATCH_1}) unstable; urgency=medium\n\n")
    elseif(line MATCHES "^##" AND NOT line STREQUAL "## end")
      message(FATAL_ERROR "${changelog}: a release's heading reads ## <version> (<date>) "
        "or ## <version> (<date> <hh:mm>): ${line}")
    elseif(line MATCHES "^- (.*)")
      set(item "${CMAKE_MATCH_1}")
    elseif(item AND line MATCHES "^  +(.*)")
      string(APPEND item " ${CMAKE_MATCH_1}")
    endif()
  endforeach()

  list(GET versions 0 newest)
  if(NOT newest STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "${changelog} ends at ${newest}, but the project is ${PROJECT_VERSION}")
  endif()
  list(GET years 0 newest_year)
  list(GET years -1 first_year)
  set(release_years ${first_year})
  if(NOT first_year STREQUAL newest_year)
    set(release_years ${first_year}-${newest_year})
  endif()
  set(KYOSO_RELEASE_DATE ${date} PARENT_SCOPE)
  set(KYOSO_RELEASE_EPOCH ${epoch} PARENT_SCOPE)
  set(KYOSO_RELEASE_YEARS ${release_years} PARENT_SCOPE)
  set(KYOSO_RELEASES_XML "${xml}" PARENT_SCOPE)
  set(KYOSO_DEBIAN_CHANGELOG "${debian}" PARENT_SCOPE)
endfunction()

# Sets `out` to `text` wrapped into lines of at most `width` bytes, which is at most as many
# columns, the first line led by `first` and the others by `rest`, each line ending in a newline.
function(kyoso_wrap text width first rest out)
  # The words become a list, so the text's own semicolons wait aside as a character no text has.
  string(ASCII 31 aside)
  string(REPLACE ";" "${aside}" text "${text}")
  string(REGEX REPLACE " +" ";" words "${text}")
  set(wrapped "")
  set(line "")
  foreach(word IN LISTS words)
    if(line STREQUAL "")
      set(line "${first}${word}")
      continue()
    endif()
    string(LENGTH "${line} ${word}" length)
    if(length GREATER width)
      string(APPEND wrapped "${line}\n")
      set(line "${rest}${word}")
    else()
      string(APPEND line " ${word}")
    endif()
  endforeach()
  string(REPLACE "${aside}" ";" wrapped "${wrapped}${line}\n")
  set(${out} "${wrapped}" PARENT_SCOPE)
endfunction()

# Sets `seconds` to the seconds from 1970-01-01 to `date`, a year-month-day of the Gregorian
# calendar after 1970 with an optional hour:minute in UTC (midnight without), and `stamp` to that
# time as a Debian changelog writes it (Sun, 13 Dec 2026 18:00:00 +0000). Days are counted in
# 400-year eras of years from March.
function(kyoso_epoch_of date seconds stamp)
  string(REGEX MATCH "^([0-9]+)-0?([0-9]+)-0?([0-9]+)( 0?([0-9]+):0?([0-9]+))?$" parts "${date}")
  set(year ${CMAKE_MATCH_1})
  set(month ${CMAKE_MATCH_2})
  set(day ${CMAKE_MATCH_3})
  set(hour 0)
  set(minute 0)
  if(CMAKE_MATCH_4)
    set(hour ${CMAKE_MATCH_5})
    set(minute ${CMAKE_MATCH_6})
  endif()
  set(march_year ${year})
  if(month LESS_EQUAL 2)
    math(EXPR march_year "${year} - 1")
    math(EXPR month_from_march "${month} + 9")
  else()
    math(EXPR month_from_march "${month} - 3")
  endif()
  math(EXPR era "${march_year} / 400")
  math(EXPR year_of_era "${march_year} - ${era} * 400")
  math(EXPR day_of_year "(153 * ${month_from_march} + 2) / 5 + ${day} - 1")
  math(EXPR day_of_era
    "${year_of_era} * 365 + ${year_of_era} / 4 - ${year_of_era} / 100 + ${day_of_year}")
  math(EXPR days "${era} * 146097 + ${day_of_era} - 719468")
  math(EXPR since_1970 "${days} * 86400 + ${hour} * 3600 + ${minute} * 60")

  # 1970-01-01 was a Thursday.
  set(weekdays Sun Mon Tue Wed Thu Fri Sat)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  math(EXPR weekday "(${days} + 4) % 7")
  math(EXPR month_index "${month} - 1")
  list(GET weekdays ${weekday} weekday_name)
  list(GET months ${month_index} month_name)
  set(${seconds} ${since_1970} PARENT_SCOPE)
  foreach(part IN ITEMS hour minute)
    if(${part} LESS 10)
      set(${part} 0${${part}})
    endif()
  endforeach()
  set(clock "${hour}:${minute}:00")
  set(${stamp} "${weekday_name}, ${day} ${month_name} ${year} ${clock} +0000" PARENT_SCOPE)
endfunction()
