#pragma once
// The vector instructions the renderer's loops may use beyond the x86-64 baseline.  Every level
// gives the same pixels; the tests run each level the processor has.

namespace lens {

// Each level includes those below it.
enum class Instructions {
    Plain,       // none
    Avx2,        // the map's arithmetic and the gather
    Avx512Vbmi,  // palette pictures' colours looked up in registers
};

// The most that this processor runs.
Instructions AvailableInstructions();

}  // namespace lens
