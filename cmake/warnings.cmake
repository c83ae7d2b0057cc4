# Warnings for our own targets only; library headers come in as system includes.
function(nk_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local -Wno-missing-field-initializers
    # A unity batch includes the .cpp files, and GCC then takes a coroutine frame holding a
    # lambda for a header type that uses a type without linkage.
    $<$<BOOL:${NK_UNITY}>:-Wno-subobject-linkage>)
endfunction()
