# SPDX-FileCopyrightText: The kyoso developers
# SPDX-License-Identifier: MIT
# The Debian package: the manual page and the documents Debian asks of every package, then
# CPack's settings. cmake --build build --target package makes build/kyoso_<version>_<arch>.deb.

# Packs `source` into `output` with the best compression and without the name or time gzip
# would store, so that the same text always packs the same.
function(kyoso_gzip source output)
  add_custom_command(OUTPUT ${output}
    COMMAND sh -c "gzip -9n < \"$0\" > \"$1\"" ${source} ${output}
    DEPENDS ${source}
    COMMENT "Compressing ${output}"
    VERBATIM)
endfunction()

configure_file(kyoso.6.in kyoso.6 @ONLY)
set(manual ${CMAKE_CURRENT_BINARY_DIR}/kyoso.6.gz)
kyoso_gzip(${CMAKE_CURRENT_BINARY_DIR}/kyoso.6 ${manual})
# CHANGELOG.md in the form of a Debian changelog, which is what lintian reads in the changelog of
# a package versioned as this one is, without a Debian revision. Written only when it changes.
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/changelog.new "${KYOSO_DEBIAN_CHANGELOG}")
file(COPY_FILE ${CMAKE_CURRENT_BINARY_DIR}/changelog.new ${CMAKE_CURRENT_BINARY_DIR}/changelog
     ONLY_IF_DIFFERENT)
set(changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
kyoso_gzip(${CMAKE_CURRENT_BINARY_DIR}/changelog ${changelog})
add_custom_target(kyoso_documents ALL DEPENDS ${manual} ${changelog})
install(FILES ${manual} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The copyright file in Debian's machine-readable form, with the licence text of LICENSES/
# indented as the form asks. Debian names the MIT licence of this text Expat.
set(licence_file ${PROJECT_SOURCE_DIR}/LICENSES/MIT.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${licence_file})
file(READ ${licence_file} licence)
string(REGEX REPLACE "^.*\n(Permission is hereby granted)" "\\1" licence "${licence}")
string(STRIP "${licence}" licence)
string(REPLACE "\n\n" "\n.\n" licence "${licence}")
string(REPLACE "\n" "\n " licence "${licence}")
set(source_line "")
if(KYOSO_HOMEPAGE)
  set(source_line "Source: ${KYOSO_HOMEPAGE}\n")
endif()
set(copyright ${CMAKE_CURRENT_BINARY_DIR}/copyright)
file(CONFIGURE OUTPUT ${copyright} CONTENT
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: kyoso
Upstream-Contact: The kyoso developers
${source_line}
Files: *
Copyright: ${KYOSO_RELEASE_YEARS} The kyoso developers
License: Expat
Comment: SPDX names this licence MIT.

License: Expat
 ${licence}
")
install(FILES ${copyright} ${changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kyoso)
set(CPACK_PACKAGE_VENDOR "The kyoso developers")
set(CPACK_PACKAGE_CONTACT ${KYOSO_MAINTAINER})
# Debian's form: a synopsis without an article or a full stop, then paragraphs of lines of at
# most 80 columns, which CPack indents.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "footrace between eight animal runners")
set(CPACK_PACKAGE_DESCRIPTION
"Eight animal runners, a monkey, a rabbit, a frog, a bear, a chick and three
cats, wander about a field until the player lines them up on the start line
and starts the race. Each runner then dashes towards the goal a random
distance at a time, and the first three to arrive take the places.

One button at a time plays the game, and the Space bar alone plays it round
after round. The field fills the window at any size, and a screen reader
finds every button, result and runner. The texts are Japanese.")
if(KYOSO_HOMEPAGE)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${KYOSO_HOMEPAGE})
endif()
# Every file in the package bears the release's date, so that the same commit makes the same
# package whenever it is built; a build that sets SOURCE_DATE_EPOCH itself keeps its own.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_BINARY_DIR}/package_date.cmake)
file(CONFIGURE OUTPUT ${CPACK_PROJECT_CONFIG_FILE} CONTENT [[
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} @KYOSO_RELEASE_EPOCH@)
endif()
]] @ONLY)
# Nor does it depend on the builder's umask: its container's members are 644, as dpkg-deb makes
# them, and its folders 755 (CMakeLists.txt).
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/deb_member_modes.cmake)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The Qt libraries come from dpkg-shlibdeps; the font is loaded by name, so no library names it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-ipafont-gothic)
include(CPack)
