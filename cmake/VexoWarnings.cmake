# One place for the warning flags of every target we compile ourselves.
function(vexo_set_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                             -Wno-sign-conversion)
    if(VEXO_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
