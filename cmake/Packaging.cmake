# The manual page, the licence and the change log, installed with the program, and the Debian
# package that `make package` builds from the same installation (program and help in lib/velumar,
# the link in bin, the printer settings in /etc/velumar, the documentation under share).

set(VELUMAR_MAINTAINER
    "Seed 8087aeab maintainers <maintainers@users.noreply.c-seed-8087aeab.example>" CACHE STRING "The package's maintainer: name <address>")

# Compressed as Debian wants them: the same bytes from the same sources (no name, no time stamp).
function(velumar_gzip target source output)
  add_custom_command(OUTPUT ${output}
    COMMAND sh -c "gzip -9 -n -c \"$0\" > \"$1\"" ${source} ${output}
    DEPENDS ${source}
    COMMENT "Compressing ${source}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${output})
endfunction()

set(man_page ${CMAKE_BINARY_DIR}/velumar.1.gz)
velumar_gzip(velumar_man_page ${PROJECT_SOURCE_DIR}/doc/velumar.1 ${man_page})
install(FILES ${man_page} DESTINATION share/man/man1)

configure_file(${PROJECT_SOURCE_DIR}/doc/changelog.in ${CMAKE_BINARY_DIR}/changelog @ONLY)
set(changelog ${CMAKE_BINARY_DIR}/changelog.gz)
velumar_gzip(velumar_changelog ${CMAKE_BINARY_DIR}/changelog ${changelog})
install(FILES ${changelog} DESTINATION share/doc/velumar)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION share/doc/velumar RENAME copyright)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velumar)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${VELUMAR_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Multi-window text editor with a German user interface")
# The description's first line is the summary above; this is the rest.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Velumar works full screen in the terminal, each file in a window of its
own, with menus, a status line and context help in code page 437, WordStar
keys, a clipboard shared by the windows and handed to the terminal's, find
and replace, and printing. It edits DOS files byte for byte and Linux files
(LF line ends, UTF-8) as lines. Its password scrambling of a file keeps out
casual eyes only and is unfit for confidential data.")
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The libraries the binary links, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# The printer settings are the machine's: dpkg keeps a changed file over upgrades and removal.
set(conffiles ${CMAKE_BINARY_DIR}/conffiles)
file(WRITE ${conffiles} "/etc/velumar/VELUMAR.CFG\n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${conffiles})
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR})
include(CPack)
