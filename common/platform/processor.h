/// What the compiler and the processor offer for working on several doubles at once.
#pragma once

#if defined(__GNUC__) && defined(__x86_64__)
#define ZEVEVAR_HAS_PACKS
#endif

namespace zevevar::system {

inline int vector_lanes() {
#ifdef ZEVEVAR_HAS_PACKS
  return __builtin_cpu_supports("avx2") ? 4 : 2;
#else
  return 1;
#endif
}

}  // namespace zevevar::system
