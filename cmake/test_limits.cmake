# SPDX-FileCopyrightText: The kyoso developers
# SPDX-License-Identifier: MIT
# Every test's labels and time limit, set the one way: the build includes this, and so does the
# script that gives the tests GoogleTest's discovery finds their properties as CTest runs
# (tests/CMakeLists.txt). Either first sets KYOSO_TEST_TIME_FACTOR, by which the limits grow in a
# slower build.

# Labels the tests after `seconds` with `labels` (one, or a list such as "unit;web") and limits
# each to `seconds` in the normal build. Tests run side by side (ctest -j), the longest first:
# their limits stand for their lengths, so that a long test never starts last (but for the
# soak's, which tests/ sets apart).
function(kyoso_test_limits labels seconds)
  math(EXPR limit "${seconds} * ${KYOSO_TEST_TIME_FACTOR}")
  set_tests_properties(${ARGN} PROPERTIES LABELS "${labels}" TIMEOUT ${limit} COST ${seconds})
endfunction()
