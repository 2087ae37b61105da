// SPDX-License-Identifier: GPL-3.0-or-later
// The text of a settings file: its lines read from bytes and written back, each one kept as it
// stood unless a save replaces it.
#include "toolkit/settings/ini_text.h"

#include <algorithm>
#include <cctype>

#include "toolkit/settings/trimmed.h"

namespace toolkit {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool sameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// "[name]" gives name.
std::optional<std::string_view> sectionOf(std::string_view line) {
    const std::string_view text = trimmed(line);
    if (text.size() < 2 || text.front() != '[' || text.back() != ']') {
        return std::nullopt;
    }
    return trimmed(text.substr(1, text.size() - 2));
}

// "name=value" gives name and the raw value; comments and other lines give nothing.
std::optional<std::pair<std::string_view, std::string_view>> entryOf(std::string_view line) {
    const std::string_view text = trimmed(line);
    if (text.empty() || text.front() == ';' || text.front() == '#') {
        return std::nullopt;
    }
    const auto eq = line.find('=');
    if (eq == std::string_view::npos) {
        return std::nullopt;
    }
    return std::make_pair(trimmed(line.substr(0, eq)), line.substr(eq + 1));
}

// A line break inside a value would split it into two lines of the file.
std::string oneLine(std::string text) {
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return text;
}

}  // namespace

IniText::IniText(std::string_view bytes, IniLimits limits) : limits_(limits) {
    if (bytes.size() > limits.read) {
        // Whole lines only: a line cut in two could mean something else.
        truncated_ = true;
        const auto lastBreak = bytes.substr(0, limits.read).rfind('\n');
        bytes = bytes.substr(0, lastBreak == std::string_view::npos ? 0 : lastBreak + 1);
    }
    text_.reserve(bytes.size() + 1);
    // Some editors put a byte order mark in front; it is not part of the first line.
    while (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        text_ += kByteOrderMark;
        bytes.remove_prefix(kByteOrderMark.size());
    }
    // New lines end as the file's first line does; a file of one line without its end counts
    // too, or the end it is given would turn the next save's line ends over.
    const std::string_view firstLine = bytes.substr(0, bytes.find('\n'));
    crlf_ = !firstLine.empty() && firstLine.back() == '\r';
    while (!bytes.empty()) {
        const auto end = bytes.find('\n');
        if (end == std::string_view::npos) {
            // The last line, without its end: it is given the file's.
            lines_.push_back(append(text_, ended(std::string(bytes))));
            break;
        }
        lines_.push_back(append(text_, bytes.substr(0, end)));
        bytes.remove_prefix(end + 1);
    }
}

IniText::Line IniText::append(std::string& text, std::string_view raw) const {
    // Every carriage return at the end goes, so the line means the same whatever ends it.
    const auto kept = raw.find_last_not_of('\r');
    const std::size_t meaning = kept == std::string_view::npos ? 0 : kept + 1;
    const Line line{text.size(), raw.size(), meaning,
                    meaning <= limits_.line && raw.find('\0') == std::string_view::npos};
    text.append(raw);
    text += '\n';
    return line;
}

std::string IniText::ended(std::string line) const {
    if (crlf_ && !line.ends_with('\r')) {
        line += '\r';
    }
    return line;
}

std::string_view IniText::meaning(const Line& line) const {
    return std::string_view(text_).substr(line.begin, line.meaning);
}

std::optional<std::string> IniText::value(std::string_view section, std::string_view name) const {
    bool inSection = false;
    for (const Line& line : lines_) {
        if (!line.readable) {
            continue;
        }
        if (const auto found = sectionOf(meaning(line))) {
            inSection = sameName(*found, section);
        } else if (inSection) {
            if (const auto entry = entryOf(meaning(line)); entry && sameName(entry->first, name)) {
                return std::string(entry->second);
            }
        }
    }
    return std::nullopt;
}

void IniText::replace(std::string_view section, const Values& values) {
    // A name written twice keeps its place and takes the later value.
    Values written;
    for (const auto& [name, value] : values) {
        const std::string key = oneLine(name);
        const auto same = [&](const auto& entry) { return sameName(entry.first, key); };
        if (auto it = std::find_if(written.begin(), written.end(), same); it != written.end()) {
            it->second = oneLine(value);
        } else {
            written.emplace_back(key, oneLine(value));
        }
    }
    const auto replaced = [&](std::string_view name) {
        return std::any_of(written.begin(), written.end(),
                           [&](const auto& entry) { return sameName(entry.first, name); });
    };
    // The values go where the section is. When that would put them past the read limit (a text
    // near the limit), they go first in the text instead, in a section of their own, so that
    // they are read next time; the other lines follow as they were, as far as the limit.
    for (const bool first : {false, true}) {
        std::string text = text_.substr(0, lines_.empty() ? text_.size() : lines_.front().begin);
        text.reserve(text_.size() + 64 * (written.size() + 2));
        std::vector<Line> lines;
        std::size_t valuesEnd = 0;
        const auto addSection = [&] {
            for (const auto& [name, value] : written) {
                lines.push_back(append(text, ended(name + '=' + value)));
            }
            valuesEnd = text.size();
        };
        bool placed = first;
        if (first) {
            lines.push_back(append(text, ended('[' + std::string(section) + ']')));
            addSection();
            lines.push_back(append(text, ended({})));
        }
        // Written first, the section takes in the lines before the text's first header: those
        // the values replace go, as they would from the section itself at the next save.
        bool inSection = first;
        for (const Line& line : lines_) {
            const std::string_view raw = std::string_view(text_).substr(line.begin, line.size);
            if (line.readable) {
                if (const auto found = sectionOf(meaning(line))) {
                    inSection = sameName(*found, section);
                    lines.push_back(append(text, raw));
                    if (inSection && !placed) {
                        addSection();
                        placed = true;
                    }
                    continue;
                }
                if (const auto entry = entryOf(meaning(line));
                    inSection && entry && replaced(entry->first)) {
                    continue;
                }
            }
            lines.push_back(append(text, raw));
        }
        if (!placed) {
            if (!lines.empty() && lines.back().meaning > 0) {
                lines.push_back(append(text, ended({})));
            }
            lines.push_back(append(text, ended('[' + std::string(section) + ']')));
            addSection();
        }
        if (first || valuesEnd <= limits_.read) {
            // Past the limit (the text was at it, the values grew): the lines after the values
            // go, so the next start reads the whole file; the whole file is set aside first.
            while (text.size() > limits_.read && lines.back().begin >= valuesEnd) {
                text.resize(lines.back().begin);
                lines.pop_back();
                truncated_ = true;
            }
            text_ = std::move(text);
            lines_ = std::move(lines);
            return;
        }
    }
}

}  // namespace toolkit
