// The sizes check: no file of a library over 500 lines, no function over 80.
// A function is a brace block opened outside any function by a head that
// holds a parameter list: a free function, a member function defined in or
// out of its class, a lambda at namespace scope. Its length runs from the
// first line of its head to its closing brace. Namespaces, classes, enums and
// initialiser lists are not functions; braces that open and close on one line
// (a member initialised with braces) belong to the head they stand in.
// Comments, strings, character literals and preprocessor lines are read past.
#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "ArchData.h"

namespace Arch {
namespace {

constexpr int MaxFileLines = 500;
constexpr int MaxFunctionLines = 80;

// The file's lines with comments, literals and preprocessor lines blanked,
// so that only the code's own braces, parentheses and words are left.
std::vector<std::string> CodeLines(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::vector<std::string> lines;
    bool inComment = false, inDirective = false;
    for (std::string line; std::getline(in, line);) {
        std::string code;
        const size_t first = line.find_first_not_of(" \t");
        // A directive goes on over the lines its backslashes join.
        if (inDirective || (!inComment && first != std::string::npos && line[first] == '#')) {
            inDirective = !line.empty() && line.back() == '\\';
            line.clear();
        }
        for (size_t i = 0; i < line.size(); ++i) {
            const char c = line[i], next = i + 1 < line.size() ? line[i + 1] : '\0';
            if (inComment) {
                if (c == '*' && next == '/') inComment = false, ++i;
                continue;
            }
            if (c == '/' && next == '/') break;
            if (c == '/' && next == '*') {
                inComment = true, ++i;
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
        lines.push_back(code);
    }
    return lines;
}

// Where the brace opened at lines[row][col] closes on the same line, or npos.
size_t ClosesOnItsLine(const std::string& line, size_t col) {
    int depth = 0;
    for (size_t i = col; i < line.size(); ++i) {
        if (line[i] == '{') ++depth;
        if (line[i] == '}' && --depth == 0) return i;
    }
    return std::string::npos;
}

bool HasWord(const std::string& text, const std::string& word) {
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        const bool before = at == 0 || !(std::isalnum(static_cast<unsigned char>(text[at - 1])) || text[at - 1] == '_');
        const size_t end = at + word.size();
        const bool after = end == text.size() || !(std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_');
        if (before && after) return true;
    }
    return false;
}

// The name a function's head gives it: the qualified name before its
// parameter list ("lambda" when there is none).
std::string FunctionName(const std::string& head) {
    const size_t paren = head.find('(');
    if (paren == std::string::npos) return "lambda";
    size_t end = paren;
    while (end > 0 && head[end - 1] == ' ') --end;
    size_t start = end;
    while (start > 0 && (std::isalnum(static_cast<unsigned char>(head[start - 1])) || head[start - 1] == '_'
                         || head[start - 1] == ':' || head[start - 1] == '~' || head[start - 1] == '='
                         || head[start - 1] == '<' || head[start - 1] == '>' || head[start - 1] == '!'))
        --start;
    const std::string name = head.substr(start, end - start);
    return name.empty() ? "lambda" : name;
}

// Init: a value in braces over several lines (a table, a member's
// initialiser); it belongs to the head it stands in.
// Whether a brace after this head opens a function's body: it follows a
// parameter list, a lambda's captures, a specifier after the parameters or a
// trailing return type.
bool OpensABody(const std::string& head) {
    const size_t last = head.find_last_not_of(' ');
    if (last == std::string::npos || (head.find('(') == std::string::npos && head[last] != ']')) return false;
    // Inside an open parenthesis a brace opens a value or a lambda given as
    // an argument, never the body of what the head declares.
    if (std::count(head.begin(), head.end(), '(') != std::count(head.begin(), head.end(), ')')) return false;
    if (head[last] == ')' || head[last] == ']') return true;
    const size_t space = head.rfind(' ', last);
    const size_t start = space == std::string::npos ? 0 : space + 1;
    const std::string lastWord = head.substr(start, last + 1 - start);
    for (const char* word : {"const", "override", "final", "noexcept", "mutable"})
        if (lastWord == word) return true;
    const size_t arrow = head.rfind("->"), paren = head.rfind(')');
    return arrow != std::string::npos && paren != std::string::npos && arrow > paren;
}

enum class Block { Scope, Type, Function, Init, Inner };

struct Open {
    Block kind;
    int firstLine;     // of the head, 1-based
    std::string name;  // a type's or a function's
};

void Scan(const std::string& shown, const std::vector<std::string>& lines, std::vector<std::string>& out) {
    std::vector<Open> stack;
    std::string head;
    int headLine = 0;
    auto inFunction = [&] {
        return !stack.empty() && stack.back().kind != Block::Scope && stack.back().kind != Block::Type;
    };
    for (size_t row = 0; row < lines.size(); ++row) {
        const std::string& line = lines[row];
        for (size_t col = 0; col < line.size(); ++col) {
            const char c = line[col];
            if (c == '{' && !inFunction()) {
                Open open{Block::Init, headLine ? headLine : int(row) + 1, {}};
                if (HasWord(head, "namespace") || HasWord(head, "extern")) {
                    open.kind = Block::Scope;
                } else if (HasWord(head, "class") || HasWord(head, "struct") || HasWord(head, "union")
                           || HasWord(head, "enum")) {
                    open.kind = Block::Type;
                    std::string h = head.substr(0, head.find(':'));
                    while (!h.empty() && h.back() == ' ') h.pop_back();
                    open.name = h.substr(h.find_last_of(' ') + 1);
                } else if (OpensABody(head)) {
                    open.kind = Block::Function;
                    open.name = FunctionName(head);
                    for (auto it = stack.rbegin(); it != stack.rend() && it->kind == Block::Type; ++it)
                        open.name = it->name + "::" + open.name;
                } else if (const size_t close = ClosesOnItsLine(line, col); close != std::string::npos) {
                    // A value in braces on one line: part of the head it stands in.
                    head += "{}";
                    col = close;
                    continue;
                }
                stack.push_back(open);
                if (open.kind != Block::Init) head.clear(), headLine = 0;
            } else if (c == '{') {
                stack.push_back({Block::Inner, int(row) + 1, {}});
            } else if (c == '}') {
                if (stack.empty()) continue;
                const Open open = stack.back();
                stack.pop_back();
                const int length = int(row) + 1 - open.firstLine + 1;
                if (open.kind == Block::Function && length > MaxFunctionLines)
                    out.push_back("sizes: " + shown + ":" + std::to_string(open.firstLine) + " " + open.name + " is "
                                  + std::to_string(length) + " lines (at most " + std::to_string(MaxFunctionLines) + ")");
                if (open.kind == Block::Init && !inFunction()) head += "{}";
                else if (!inFunction()) head.clear(), headLine = 0;
            } else if (!inFunction()) {
                if (c == ';') {
                    head.clear(), headLine = 0;
                } else if (c != ' ' && c != '\t') {
                    if (!headLine) headLine = int(row) + 1;
                    head += c;
                } else if (!head.empty() && head.back() != ' ') {
                    head += ' ';
                }
            }
        }
        // An access label ends what came before it: the next head starts after it.
        if (!inFunction() && !head.empty() && head.back() == ':' && (HasWord(head, "public") || HasWord(head, "private")
                                                                     || HasWord(head, "protected")))
            head.clear(), headLine = 0;
        if (!inFunction() && !head.empty() && head.back() != ' ') head += ' ';
    }
}

}  // namespace

std::vector<std::string> SizeFindings(const std::string& path, const std::string& shown) {
    const std::vector<std::string> lines = CodeLines(path);
    std::vector<std::string> out;
    if (int(lines.size()) > MaxFileLines)
        out.push_back("sizes: " + shown + " is " + std::to_string(lines.size()) + " lines (at most "
                      + std::to_string(MaxFileLines) + ")");
    Scan(shown, lines, out);
    return out;
}

std::vector<std::string> ProgramTypeFindings(const std::string& path, const std::string& shown) {
    const std::vector<std::string> lines = CodeLines(path);
    std::vector<std::string> out;
    for (size_t row = 0; row < lines.size(); ++row)
        if (HasWord(lines[row], "QOR_PROGRAM"))
            out.push_back("programtype: " + shown + ":" + std::to_string(row + 1)
                          + " names QOR_PROGRAM (interfaces take ProgramImage)");
    return out;
}

}  // namespace Arch
