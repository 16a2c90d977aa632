# Profile-guided optimisation with GCC. The program built for use or measurement is compiled with
# the counts of a typical session (bench/training), so that its hot code lies together and its cold
# code apart: fewer instructions and fewer pages for each key. VELUMAR_PROFILE=generate builds a
# program that counts into VELUMAR_PROFILE_DIR; =use compiles with the counts found there. The
# counts name each object file by its path inside the build folder, so the counting build may lie
# elsewhere; code that the session never ran is optimised as usual.
set(VELUMAR_PROFILE "" CACHE STRING "Profile-guided optimisation: generate, use, or empty for none")
set(VELUMAR_PROFILE_DIR "" CACHE PATH "The folder of the profile's counts")
if(VELUMAR_PROFILE AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  message(STATUS "Profile-guided optimisation needs GCC; built without it")
elseif(VELUMAR_PROFILE STREQUAL "generate")
  add_compile_options(-fprofile-generate=${VELUMAR_PROFILE_DIR} -fprofile-update=single
                      -fprofile-prefix-path=${CMAKE_BINARY_DIR})
  add_link_options(-fprofile-generate=${VELUMAR_PROFILE_DIR})
elseif(VELUMAR_PROFILE STREQUAL "use")
  set(profile_use -fprofile-use=${VELUMAR_PROFILE_DIR} -fprofile-partial-training)
  # The headers a counting build compiles come from its own folder (build/include), so GCC finds
  # their functions' source locations changed although their code is the same.
  add_compile_options(${profile_use} -fprofile-prefix-path=${CMAKE_BINARY_DIR} -Wno-missing-profile
                      -Wno-coverage-mismatch)
  add_link_options(${profile_use})
elseif(VELUMAR_PROFILE)
  message(FATAL_ERROR "VELUMAR_PROFILE is generate, use or empty, not ${VELUMAR_PROFILE}")
endif()
