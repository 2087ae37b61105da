// SPDX-License-Identifier: GPL-3.0-or-later
// The exception type that the toolkit raises; its message is shown in the error box.
#pragma once

#include <stdexcept>
#include <string>

namespace toolkit {

// Messages are UTF-8.
class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace toolkit
