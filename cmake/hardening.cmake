# SPDX-FileCopyrightText: The kyoso developers
# SPDX-License-Identifier: MIT
# Gives kyoso_hardening, which every target of ours links, the protections Debian's
# hardening=+all gives its packages: a position-independent executable, stack protection and
# stack-clash probes, control-flow protection where the processor has it, format strings checked,
# fortified library calls where the build optimizes, and relocations read-only and bound at
# start-up. The package is made from the everyday RelWithDebInfo build, so the flags are on for
# every build: they cost the game nothing it could measure, and what is tested is what is shipped.
include(CheckCXXCompilerFlag)
include(CheckPIESupported)

check_pie_supported(LANGUAGES CXX)
set_target_properties(kyoso_hardening PROPERTIES INTERFACE_POSITION_INDEPENDENT_CODE ON)

target_compile_options(kyoso_hardening INTERFACE
  -fstack-protector-strong -Wformat -Werror=format-security)
# Processor-dependent: gcc refuses -fcf-protection off x86, where dpkg leaves it out too.
foreach(flag -fstack-clash-protection -fcf-protection)
  string(MAKE_C_IDENTIFIER "kyoso_has${flag}" supported)
  check_cxx_compiler_flag(${flag} ${supported})
  if(${supported})
    target_compile_options(kyoso_hardening INTERFACE ${flag})
  endif()
endforeach()

# The fortified calls check sizes that only the optimizer works out, so they come with
# optimization alone. The sanitizer build checks every access itself, and AddressSanitizer and
# the fortified calls get in each other's way there.
if(NOT KYOSO_SANITIZE)
  target_compile_definitions(kyoso_hardening INTERFACE
    $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
endif()

target_link_options(kyoso_hardening INTERFACE LINKER:-z,relro LINKER:-z,now)
