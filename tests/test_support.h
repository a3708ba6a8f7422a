#pragma once
// What the test programs share: the carried lens table, the message of an exception, and
// whole files read and written.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "lens/lens_table.h"
#include "resources/carried_table.h"

static_assert(decltype(CarriedLensTableBytes())::extent == lens::kLensTableBytes);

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

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline void WriteFile(const std::filesystem::path& path, const std::string& content) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}
