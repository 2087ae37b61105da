// The text of a settings file: its lines read from bytes and written back, each one kept as it
// stood unless a save replaces it.
#include "toolkit/ini_text.h"

#include <algorithm>
#include <cctype>

namespace toolkit {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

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

IniText::IniText(std::string_view bytes) {
    if (bytes.size() > kReadLimit) {
        // Whole lines only: a line cut in two could mean something else.
        truncated_ = true;
        const auto lastBreak = bytes.substr(0, kReadLimit).rfind('\n');
        bytes = bytes.substr(0, lastBreak == std::string_view::npos ? 0 : lastBreak + 1);
    }
    // Some editors put a byte order mark in front; it is not part of the first line.
    while (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        prefix_ += kByteOrderMark;
        bytes.remove_prefix(kByteOrderMark.size());
    }
    while (!bytes.empty()) {
        const auto end = bytes.find('\n');
        const std::string_view raw = bytes.substr(0, end);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        Line line{std::string(raw)};
        line.readable = line.meaning().size() <= kMaxLineLength && raw.find('\0') == raw.npos;
        lines_.push_back(std::move(line));
    }
}

std::string_view IniText::Line::meaning() const {
    // Every carriage return at the end goes, so the line means the same whatever ends it.
    const auto kept = text.find_last_not_of('\r');
    return std::string_view(text).substr(0, kept == std::string::npos ? 0 : kept + 1);
}

std::optional<std::string> IniText::value(std::string_view section, std::string_view name) const {
    bool inSection = false;
    for (const Line& line : lines_) {
        if (!line.readable) {
            continue;
        }
        if (const auto found = sectionOf(line.meaning())) {
            inSection = sameName(*found, section);
        } else if (inSection) {
            if (const auto entry = entryOf(line.meaning()); entry && sameName(entry->first, name)) {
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
    std::vector<Line> pending;
    for (const auto& [name, value] : written) {
        pending.push_back({name + '=' + value});
    }
    const auto replaced = [&](std::string_view name) {
        return std::any_of(written.begin(), written.end(),
                           [&](const auto& entry) { return sameName(entry.first, name); });
    };
    std::vector<Line> lines;
    bool inSection = false;
    bool placed = false;
    for (Line& line : lines_) {
        if (line.readable) {
            if (const auto found = sectionOf(line.meaning())) {
                inSection = sameName(*found, section);
                lines.push_back(std::move(line));
                if (inSection && !placed) {
                    lines.insert(lines.end(), pending.begin(), pending.end());
                    placed = true;
                }
                continue;
            }
            if (const auto entry = entryOf(line.meaning());
                inSection && entry && replaced(entry->first)) {
                continue;
            }
        }
        lines.push_back(std::move(line));
    }
    if (!placed) {
        if (!lines.empty() && !lines.back().meaning().empty()) {
            lines.push_back({});
        }
        lines.push_back({'[' + std::string(section) + ']'});
        lines.insert(lines.end(), pending.begin(), pending.end());
    }
    lines_ = std::move(lines);
}

std::string IniText::bytes() const {
    std::string text = prefix_;
    for (const Line& line : lines_) {
        text += line.text;
        text += '\n';
    }
    return text;
}

}  // namespace toolkit
