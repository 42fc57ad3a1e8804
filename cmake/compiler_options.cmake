if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND NOT MSVC)
  add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wconversion)
  # No fused multiply-add: every vector width must give the same bits.
  add_compile_options(-ffp-contract=off)
  # The warning is about vectors passed between code with and without AVX; see engine/math/pack.h.
  add_compile_options(-Wno-psabi)
endif()

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT WIN32)
  # The version script leaves nothing of ours to interpose, so calls may be inlined.
  add_compile_options(-fno-semantic-interposition)
endif()

if(MINGW)
  # No DLL of the compiler's runtime is needed beside ours.
  add_link_options(-static)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC keeps AVX values on a stack that Windows aligns to 16 bytes only (GCC bug 54412).
    add_compile_options(-Wa,-muse-unaligned-vector-move)
  endif()
endif()
