#pragma once

#include <stdexcept>

namespace desktop {

/// Something the program cannot start without is missing. The message is one line that says what to do.
class StartupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace desktop
