#pragma once
// A wrong command line: the message says which option is wrong and why.

#include "base/errors.h"

namespace cli {

class UsageError : public base::Error {
public:
    using base::Error::Error;
};

}  // namespace cli
