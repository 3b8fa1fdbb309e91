add_library(mirel_warnings INTERFACE)
target_compile_options(mirel_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor -Wold-style-cast
  -Woverloaded-virtual -Wimplicit-fallthrough
  -Wno-missing-field-initializers)
if(MIREL_WERROR)
  target_compile_options(mirel_warnings INTERFACE -Werror)
endif()
if(MIREL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
# The sanitizers make GCC's flow analysis report false positives in the standard library
# (std::regex, string copies); keep those as warnings there.
if(MIREL_SANITIZE)
  target_compile_options(mirel_warnings INTERFACE -Wno-error=restrict -Wno-error=maybe-uninitialized
                         -Wno-error=stringop-overflow -Wno-error=array-bounds)
endif()
