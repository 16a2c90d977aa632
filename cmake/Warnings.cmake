# Warnings suited to a deep virtual class hierarchy.
function(velumar_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
    -Wimplicit-fallthrough)
  if(VELUMAR_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
