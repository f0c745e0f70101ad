// A source's lines as the checks read them: comments, string and character
// literals (a raw string too, over every line it spans) and preprocessor
// lines blanked, so that only the code's own braces, parentheses and words
// are left; the includes are kept aside.
#include <cctype>
#include <fstream>
#include <stdexcept>

#include "ArchText.h"

namespace Arch {
namespace {

// An #include directive's file, or nothing when the line is none (or names
// its file through a macro).
bool ParseInclude(const std::string& line, int row, std::vector<Include>& out) {
    size_t at = line.find_first_not_of(" \t", line.find('#') + 1);
    if (at == std::string::npos || line.compare(at, 7, "include") != 0) return false;
    at = line.find_first_of("\"<", at + 7);
    if (at == std::string::npos) return false;
    const size_t end = line.find(line[at] == '"' ? '"' : '>', at + 1);
    if (end == std::string::npos) return false;
    out.push_back(Include{line.substr(at + 1, end - at - 1), line[at] == '"', row, {}});
    return true;
}

// Whether the code before a quote ends with a raw string's prefix, a word
// of its own: R, u8R, uR, UR or LR.
bool RawPrefix(const std::string& code) {
    size_t start = code.size();
    while (start > 0 && (std::isalnum(static_cast<unsigned char>(code[start - 1])) || code[start - 1] == '_')) --start;
    const std::string word = code.substr(start);
    return word == "R" || word == "u8R" || word == "uR" || word == "UR" || word == "LR";
}

// Blanks the literals and comments of one line from `i` on into `code`;
// `inComment` and `rawEnd` (what ends a raw string, `)delimiter"`) go on
// over lines.
void BlankLine(const std::string& line, size_t i, std::string& code, bool& inComment, std::string& rawEnd) {
    for (; i < line.size(); ++i) {
        const char c = line[i], next = i + 1 < line.size() ? line[i + 1] : '\0';
        if (inComment) {
            if (c == '*' && next == '/') inComment = false, ++i;
            continue;
        }
        if (c == '/' && next == '/') return;
        if (c == '/' && next == '*') {
            inComment = true, ++i;
            continue;
        }
        const size_t open = c == '"' && RawPrefix(code) ? line.find('(', i) : std::string::npos;
        if (open != std::string::npos) {
            code += "0";
            const std::string end = ')' + line.substr(i + 1, open - i - 1) + '"';
            const size_t close = line.find(end, open + 1);
            if (close == std::string::npos) return void(rawEnd = end);
            i = close + end.size() - 1;
            continue;
        }
        const bool digitSeparator = c == '\'' && !code.empty() && std::isalnum(static_cast<unsigned char>(code.back()));
        if ((c == '"' || c == '\'') && !digitSeparator) {
            for (++i; i < line.size() && line[i] != c; ++i)
                if (line[i] == '\\') ++i;
            code += "0";
            continue;
        }
        code += c;
    }
}

}  // namespace

std::vector<std::string> CodeLines(const std::string& path, std::vector<Include>& includes) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::vector<std::string> lines;
    bool inComment = false, inDirective = false;
    std::string rawEnd;
    for (std::string line; std::getline(in, line);) {
        std::string code;
        size_t from = 0;
        const size_t first = line.find_first_not_of(" \t");
        if (!rawEnd.empty()) {
            // Inside a raw string until its end.
            const size_t end = line.find(rawEnd);
            from = end == std::string::npos ? line.size() : end + rawEnd.size();
            if (end != std::string::npos) rawEnd.clear();
        } else if (inDirective || (!inComment && first != std::string::npos && line[first] == '#')) {
            // A directive goes on over the lines its backslashes join.
            if (!inDirective) ParseInclude(line, int(lines.size()) + 1, includes);
            inDirective = !line.empty() && line.back() == '\\';
            from = line.size();
        }
        BlankLine(line, from, code, inComment, rawEnd);
        lines.push_back(code);
    }
    return lines;
}

}  // namespace Arch
