#pragma once
// The vector instructions the renderer's loops may use beyond the x86-64 baseline.  Every level
// gives the same pixels; the tests run each level the processor has.

namespace lens {

// Each level includes those below it.
enum class Instructions {
    Plain,       // none
    Avx2,        // the map's arithmetic; the gather of 24- and 32-bit pictures
    Avx512Vbmi,  // the gather of palette pictures too
};

// The most that this processor runs.
Instructions AvailableInstructions();

}  // namespace lens
