# Our own code builds with warnings as errors; third-party headers come in as system headers.
function(kel_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror
    -Wno-unused-parameter -Wno-missing-field-initializers
    # GCC 12 reports std::string concatenation as overlapping copies at -O2 (a known false alarm);
    # Clang has no such warning and refuses the option.
    $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
endfunction()
