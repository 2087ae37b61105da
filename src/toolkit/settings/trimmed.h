// SPDX-License-Identifier: GPL-3.0-or-later
// Text without its leading and trailing blanks and tabs, as stored settings are read.
#pragma once

#include <string_view>

namespace toolkit {

// A view into text: it lives as long as text does.
constexpr std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace toolkit
