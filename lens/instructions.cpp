/*
 * Picks the highest vector level the loops may use: on x86-64 by asking the processor at run time,
 * on WebAssembly by the build's -msimd128 alone.
 */
#include "lens/instructions.h"

namespace lens {

Instructions AvailableInstructions() {
#if defined(__x86_64__)
    if (!__builtin_cpu_supports("avx2")) return Instructions::Plain;
    // Avx512Vbmi needs all four features; lacking any one leaves Avx2.
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
        __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi"))
        return Instructions::Avx512Vbmi;
    return Instructions::Avx2;
#elif defined(__wasm_simd128__)
    return Instructions::Simd128;
#else
    return Instructions::Plain;
#endif
}

}  // namespace lens
