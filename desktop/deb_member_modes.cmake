# SPDX-FileCopyrightText: The kyoso developers
# SPDX-License-Identifier: MIT
# Run by CPack after it makes the package: gives the three members of the .deb's ar container
# the mode 644 that dpkg-deb gives them, where CPack takes whatever the builder's umask left, so
# that the package is the same under any umask. Each member's 60-byte header holds its mode in
# octal at byte 40 and its size at byte 48; the members follow one another, padded to even sizes.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  file(SIZE ${package} package_size)
  set(header_at 8)
  while(header_at LESS package_size)
    file(READ ${package} header OFFSET ${header_at} LIMIT 60)
    string(SUBSTRING "${header}" 48 10 member_size)
    string(STRIP "${member_size}" member_size)
    math(EXPR mode_at "${header_at} + 40")
    execute_process(
      COMMAND sh -c "printf '100644  ' | dd of=\"$0\" bs=1 seek=\"$1\" conv=notrunc status=none"
              ${package} ${mode_at}
      COMMAND_ERROR_IS_FATAL ANY)
    math(EXPR header_at "${header_at} + 60 + ${member_size} + ${member_size} % 2")
  endwhile()
endforeach()
