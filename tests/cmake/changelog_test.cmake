# SPDX-FileCopyrightText: The kyoso developers
# SPDX-License-Identifier: MIT
# The releases read out of a changelog: items joined across their lines, XML's special characters
# escaped, Debian's lines wrapped within 80 columns with semicolons kept, and a changelog that
# lacks the project's version refused (epoch_test.py, those whose dates are out of order or of
# another form). Run with cmake -P; BINARY_DIR is a scratch folder and Python3_EXECUTABLE the
# interpreter that reads the changelog.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/changelog.cmake)
set(PROJECT_VERSION 1.1.0)

set(long "a runner dashes towards the goal a random distance at a time; the first three to")
file(WRITE ${BINARY_DIR}/CHANGELOG.md "# Changes\n\nSome words.\n\n## 1.1.0 (2026-12-13)\n\n"
  "- Fish & <chips>\n- ${long}\n  arrive take the places\n\n## 1.0.0 (2025-02-28)\n\n- First\n")
kyoso_read_changelog(${BINARY_DIR}/CHANGELOG.md "Some One <one@example.org>")

string(CONCAT expected_releases_xml
  "    <release version=\"1.1.0\" date=\"2026-12-13\">\n      <description>\n        <ul>\n"
  "          <li>Fish &amp; &lt;chips&gt;</li>\n"
  "          <li>${long} arrive take the places</li>\n"
  "        </ul>\n      </description>\n    </release>\n"
  "    <release version=\"1.0.0\" date=\"2025-02-28\">\n      <description>\n        <ul>\n"
  "          <li>First</li>\n        </ul>\n      </description>\n    </release>\n")
string(CONCAT expected_debian_changelog
  "kyoso (1.1.0) unstable; urgency=medium\n\n  * Fish & <chips>\n"
  "  * a runner dashes towards the goal a random distance at a time; the first\n"
  "    three to arrive take the places\n\n"
  " -- Some One <one@example.org>  Sun, 13 Dec 2026 00:00:00 +0000\n\n"
  "kyoso (1.0.0) unstable; urgency=medium\n\n  * First\n\n"
  " -- Some One <one@example.org>  Fri, 28 Feb 2025 00:00:00 +0000\n\n")
set(expected_release_date 2026-12-13)
set(expected_release_epoch 1797120000)
set(expected_release_years 2025-2026)
foreach(name IN ITEMS RELEASES_XML DEBIAN_CHANGELOG RELEASE_DATE RELEASE_EPOCH RELEASE_YEARS)
  string(TOLOWER "expected_${name}" expected)
  if(NOT "${KYOSO_${name}}" STREQUAL "${${expected}}")
    message(SEND_ERROR "KYOSO_${name}:\n${KYOSO_${name}}\nexpected:\n${${expected}}")
  endif()
endforeach()

# Expects the configure of a project at 1.2.0 to stop on `changelog`, saying `reason`.
file(WRITE ${BINARY_DIR}/newer_project.cmake "include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/changelog.cmake)
set(PROJECT_VERSION 1.2.0)
kyoso_read_changelog(${BINARY_DIR}/CHANGELOG.md \"Some One <one@example.org>\")\n")
function(expect_refused changelog reason)
  file(WRITE ${BINARY_DIR}/CHANGELOG.md "${changelog}")
  execute_process(COMMAND ${CMAKE_COMMAND} -DPython3_EXECUTABLE=${Python3_EXECUTABLE}
                          -P ${BINARY_DIR}/newer_project.cmake
    RESULT_VARIABLE result ERROR_VARIABLE error)
  # CMake wraps the message where it reaches its width.
  string(REGEX REPLACE "[ \n]+" " " error "${error}")
  if(result EQUAL 0 OR NOT error MATCHES "${reason}")
    message(SEND_ERROR "a changelog passed that should stop at \"${reason}\":\n${changelog}\n"
      "${result} ${error}")
  endif()
endfunction()

# A changelog whose newest release is not the project's version stops the configure.
expect_refused("## 1.1.0 (2026-12-13)\n\n- First\n" "ends at 1.1.0, but the project is 1.2.0")

# Two releases on one day: the second gives its time of day, which its package entry and the
# package's timestamp carry.
file(WRITE ${BINARY_DIR}/CHANGELOG.md "## 1.2.0 (2026-12-13 18:05)\n\n- Second\n\n"
  "## 1.1.0 (2026-12-13)\n\n- First\n")
set(PROJECT_VERSION 1.2.0)
kyoso_read_changelog(${BINARY_DIR}/CHANGELOG.md "Some One <one@example.org>")
if(NOT KYOSO_RELEASE_EPOCH EQUAL 1797185100 OR NOT KYOSO_RELEASE_DATE STREQUAL 2026-12-13
   OR NOT KYOSO_DEBIAN_CHANGELOG MATCHES "Second\n\n -- [^\n]+  Sun, 13 Dec 2026 18:05:00 \\+0000")
  message(SEND_ERROR "a release with its time of day: ${KYOSO_RELEASE_EPOCH} "
    "${KYOSO_RELEASE_DATE}\n${KYOSO_DEBIAN_CHANGELOG}")
endif()
