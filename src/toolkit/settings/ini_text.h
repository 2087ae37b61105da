// SPDX-License-Identifier: GPL-3.0-or-later
// The text of a settings file: its lines read from bytes and written back, each one kept as it
// stood unless a save replaces it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace toolkit {

// How much of a settings text is read: the text up to read bytes, each line up to line bytes.
struct IniLimits {
    std::size_t read = 1024 * 1024;
    std::size_t line = 64 * 1024;
};

// Lines of "[section]" and "name=value", split at "\n". Leading byte order marks and the
// carriage returns that end a line are not part of what a line means; names and sections are
// matched without regard to case. Every line a save does not replace is written back byte for
// byte, and so are the byte order marks. Two kinds of line are kept but never read as a section
// or a value: a line holding a NUL byte, and a line longer than kMaxLineLength (its line end not
// counted). Only the first kReadLimit bytes are read, and of them only whole lines; truncated()
// then says that the rest is lost when this text replaces the file. A value is read back as written
// when it holds no NUL byte and its line stays within kMaxLineLength. Lines a save adds end as
// the text's first line does ("\r\n" or "\n"), and so does a last line that had no end.
class IniText {
public:
    static constexpr std::size_t kReadLimit = IniLimits{}.read;
    static constexpr std::size_t kMaxLineLength = IniLimits{}.line;

    using Values = std::vector<std::pair<std::string, std::string>>;

    IniText() = default;
    // Other limits than kReadLimit and kMaxLineLength only to try the same paths on small texts.
    explicit IniText(std::string_view bytes, IniLimits limits = {});

    bool truncated() const { return truncated_; }

    // The raw value (blanks kept) of the first matching name in any [section] of that name.
    std::optional<std::string> value(std::string_view section, std::string_view name) const;

    // Puts the values, in their order, at the top of the first [section] of that name (added at
    // the end when there is none), and drops the lines they replace from every such section.
    // When that would leave them past the read limit, they go first, in a [section] of their
    // own. Lines after them that would end past the limit are dropped (truncated() then says
    // so), so a save never makes a text that the next read cuts. Line breaks in names and
    // values become blanks, so a value stays one line.
    void replace(std::string_view section, const Values& values);

    // The byte order marks, then every line followed by "\n" (its "\r" is part of the line).
    const std::string& bytes() const { return text_; }

private:
    // Where a line lies in the text, without its "\n".
    struct Line {
        std::size_t begin = 0;
        std::size_t size = 0;
        std::size_t meaning = 0;  // the size without the carriage returns at its end
        bool readable = true;
    };
    // Adds raw and a "\n" to text.
    Line append(std::string& text, std::string_view raw) const;
    std::string_view meaning(const Line& line) const;
    // A new line as it goes before its "\n": with a "\r" in a text of "\r\n" lines.
    std::string ended(std::string line) const;

    IniLimits limits_;
    // New lines end in "\r\n", as the text's first one does.
    bool crlf_ = false;
    std::string text_;
    std::vector<Line> lines_;
    bool truncated_ = false;
};

}  // namespace toolkit
