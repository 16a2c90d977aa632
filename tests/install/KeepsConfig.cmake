# Installs the build into a fresh prefix again and again: VELUMAR.CFG lands in PREFIX/etc/velumar
# with a link beside the program, a second install keeps the file as changed in between, and the
# settings of an older installation, kept beside the program, move into PREFIX/etc/velumar.
# Run as: cmake -DBUILD=<build folder> -DWORK=<scratch folder> -P ...
file(REMOVE_RECURSE "${WORK}")
set(config "${WORK}/etc/velumar/VELUMAR.CFG")
set(beside "${WORK}/lib/velumar/VELUMAR.CFG")
function(install_and_expect settings)
  execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${WORK}"
                  OUTPUT_QUIET RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "install failed")
  endif()
  file(READ_SYMLINK "${beside}" target)
  if(NOT target STREQUAL config)
    message(FATAL_ERROR "${beside} links to '${target}', not to ${config}")
  endif()
  file(READ "${config}" got)
  if(NOT got MATCHES "^${settings}")
    message(FATAL_ERROR "VELUMAR.CFG holds '${got}' instead of ${settings}")
  endif()
endfunction()

install_and_expect("LPT1")
file(WRITE "${beside}" "LPT2")
install_and_expect("LPT2$")
file(REMOVE "${beside}" "${config}")
file(WRITE "${beside}" "LPT3")
install_and_expect("LPT3$")
file(REMOVE_RECURSE "${WORK}")
