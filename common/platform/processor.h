/// What the compiler and the processor offer for working on several doubles at once.
#pragma once

#if defined(__GNUC__) && defined(__x86_64__)
#define ZEVEVAR_HAS_PACKS
#include <xmmintrin.h>
#endif

namespace zevevar::system {

/// The vector unit has a control word of its own, which MinGW's <cfenv> does not save and restore.
inline constexpr unsigned default_vector_control = 0x1F80;

#ifdef ZEVEVAR_HAS_PACKS
inline int vector_lanes() { return __builtin_cpu_supports("avx2") ? 4 : 2; }
inline unsigned vector_control() { return _mm_getcsr(); }
inline void set_vector_control(unsigned word) { _mm_setcsr(word); }
#else
inline int vector_lanes() { return 1; }
inline unsigned vector_control() { return 0; }
inline void set_vector_control(unsigned /*word*/) {}
#endif

}  // namespace zevevar::system
