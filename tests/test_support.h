#pragma once
// What the test programs share: the carried lens table, and the message of an exception.

#include <string>

#include "lens/lens_table.h"
#include "resources/carried_table.h"

inline const lens::TLensTable& Carried() {
    static const lens::TLensTable table = lens::LensTableFromBytes(CarriedLensTableBytes());
    return table;
}

// The message of the Exception that action throws, "(no exception)" if it throws none.
template <class Exception = std::exception, class Action>
std::string MessageOf(Action&& action) {
    try {
        action();
    } catch (const Exception& e) {
        return e.what();
    }
    return "(no exception)";
}
