# The manual page, installed with the program, and the Debian package that `make package` builds
# from the same installation (program, help and configuration files in lib/velumar, the link in
# bin, the manual page).

set(man_page ${CMAKE_BINARY_DIR}/velumar.1.gz)
add_custom_command(OUTPUT ${man_page}
  COMMAND sh -c "gzip -9 -n -c \"$0\" > \"$1\"" ${PROJECT_SOURCE_DIR}/doc/velumar.1 ${man_page}
  DEPENDS ${PROJECT_SOURCE_DIR}/doc/velumar.1
  COMMENT "Compressing the manual page velumar.1"
  VERBATIM)
add_custom_target(velumar_man_page ALL DEPENDS ${man_page})
install(FILES ${man_page} DESTINATION share/man/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velumar)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Velumar <velumar@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Multi-window text editor with a German user interface")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Multi-window text editor with a German user interface
Full-screen, multi-window editor for text files in the terminal, with a German
user interface in code page 437, WordStar keys, a shared clipboard, find and
replace, printing, encryption and context help. It edits DOS files byte for
byte and Linux files (LF line ends, UTF-8) as lines.")
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The libraries the binary links, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR})
include(CPack)
