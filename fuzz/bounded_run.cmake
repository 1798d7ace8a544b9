# SPDX-FileCopyrightText: The kyoso developers
# SPDX-License-Identifier: MIT
# bounded_run.cmake: runs the fuzz target for CTest's bounded run of it, prints what it said, keeps
# its figures (inputs run, edges of the game's code covered, inputs kept) in a file of their own
# for the check's summary, and fails as the fuzzer did.
#   cmake -P bounded_run.cmake FIGURES.txt FUZZER [ARGUMENT...]
set(figures ${CMAKE_ARGV3})
set(fuzzer ${CMAKE_ARGV4})
set(arguments)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(n RANGE 5 ${last})
  list(APPEND arguments ${CMAKE_ARGV${n}})
endforeach()

execute_process(COMMAND ${fuzzer} ${arguments} RESULT_VARIABLE result ERROR_VARIABLE said)
message("${said}")
if(said MATCHES "#([0-9]+)[ \t]+DONE +cov: ([0-9]+) ft: [0-9]+ corp: ([0-9]+)/")
  get_filename_component(folder ${figures} DIRECTORY)
  file(MAKE_DIRECTORY ${folder})
  file(WRITE ${figures} "fuzz: ${CMAKE_MATCH_1} inputs run, ${CMAKE_MATCH_2} edges of the game's "
                        "code covered, ${CMAKE_MATCH_3} inputs kept\n")
endif()
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the fuzzer stopped with ${result}")
endif()
