#pragma once
// The vector instructions the renderer's loops may use beyond the baseline of the build's
// processor: x86-64, or WebAssembly in the browser edition.  Every level gives the same pixels;
// the tests run each level the processor has.

namespace lens {

// Each level includes those below it.  A build has the loops of its own processor's levels
// only: an x86-64 processor with AVX2 runs the plain loops at level Simd128.
enum class Instructions {
    Plain,       // none
    Simd128,     // WebAssembly's 128-bit vectors (built with -msimd128): the map's arithmetic
                 // and the gather
    Avx2,        // x86-64: the map's arithmetic and the gather
    Avx512Vbmi,  // palette pictures' colours looked up in registers
};

// The most that this processor runs.
Instructions AvailableInstructions();

}  // namespace lens
