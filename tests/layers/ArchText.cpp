// A source's text as the checks read it. A function is a brace block opened
// outside any function by a head that holds a parameter list: a free
// function, a member function defined in or out of its class, a lambda at
// namespace scope, a lambda handed to a call or standing in a value there (it
// runs from its captures); it runs from the first line of its head to its
// closing brace. A lambda inside a function is part of that function.
// Namespaces, classes, enums and initialiser lists are not functions;
// braces that open and close on one line (a member initialised with braces)
// belong to the head they stand in. It reads the lines ArchLines.cpp
// leaves: comments, literals and preprocessor lines blanked (a macro's own
// body is not read, nor what it stands for where it is used).
#include "ArchText.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

namespace Arch {
namespace {

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Where the brace opened at line[col] closes on the same line, or npos.
size_t ClosesOnItsLine(const std::string& line, size_t col) {
    int depth = 0;
    for (size_t i = col; i < line.size(); ++i) {
        if (line[i] == '{') ++depth;
        if (line[i] == '}' && --depth == 0) return i;
    }
    return std::string::npos;
}

// A head without its template parameter lists and the spaces they leave
// first ("template <class T> void f(T)" is a function, not a class;
// "template <class = void> using A = B" an alias).
std::string WithoutTemplateHeads(std::string head) {
    for (size_t at = head.find("template"); at != std::string::npos; at = head.find("template", at + 1)) {
        if ((at > 0 && IsWordChar(head[at - 1])) || head.find_first_not_of(' ', at + 8) == std::string::npos
            || head[head.find_first_not_of(' ', at + 8)] != '<')
            continue;
        size_t i = head.find('<', at);
        for (int depth = 0; i < head.size(); ++i) {
            depth += head[i] == '<' ? 1 : head[i] == '>' ? -1 : 0;
            if (depth == 0) break;
        }
        head.erase(at, i + 1 - at);
    }
    head.erase(0, std::min(head.find_first_not_of(' '), head.size()));
    return head;
}

// Where a function's parameter list opens: the first parenthesis outside
// template arguments ("std::function<void()> Box::Take()" is Take's), or the
// first of all when the angle brackets do not close.
size_t ParameterList(const std::string& head) {
    int depth = 0;
    for (size_t i = 0; i < head.size(); ++i) {
        const char c = head[i];
        if (c == '(' && depth == 0) return i;
        if (c == '<' && i > 0 && IsWordChar(head[i - 1]) && !head.substr(0, i).ends_with("operator")) ++depth;
        else if (c == '>' && depth > 0 && head[i - 1] != '-') --depth;
    }
    return head.find('(');
}

// The name a function's head gives it: the qualified name before its
// parameter list ("lambda" when there is none).
std::string FunctionName(const std::string& head) {
    const size_t paren = ParameterList(head);
    if (paren == std::string::npos) return "lambda";
    size_t end = paren;
    while (end > 0 && head[end - 1] == ' ') --end;
    size_t start = end;
    while (start > 0 && (IsWordChar(head[start - 1]) || std::string_view(":~=<>!").find(head[start - 1]) != std::string_view::npos))
        --start;
    const std::string name = head.substr(start, end - start);
    return name.empty() ? "lambda" : name;
}

// The name a class's head gives it: the last word before its bases.
std::string ClassName(const std::string& head) {
    size_t colon = 0;
    while ((colon = head.find(':', colon)) != std::string::npos && colon + 1 < head.size() && head[colon + 1] == ':')
        colon += 2;
    std::string h = WithoutTemplateArguments(head.substr(0, colon));
    while (!h.empty() && h.back() == ' ') h.pop_back();
    if (h.ends_with(" final")) h.erase(h.size() - 6);
    const std::string name = h.substr(h.find_last_of(' ') + 1);
    return name == "class" || name == "struct" || name == "union" ? std::string() : name;
}

// Whether a brace after this head opens a function's body: it follows a
// parameter list, a lambda's captures, a specifier after the parameters, a
// trailing return type or a constraint after the parameters.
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
    const size_t arrow = head.rfind("->"), paren = head.rfind(')'), constraint = head.rfind(" requires ");
    if (paren == std::string::npos) return false;
    return (arrow != std::string::npos && arrow > paren) || (constraint != std::string::npos && constraint > paren);
}

// The index of the bracket or parenthesis that opens the one closing at
// text[close], or npos.
size_t Opening(const std::string& text, size_t close) {
    const char shut = text[close], open = shut == ']' ? '[' : '(';
    int depth = 0;
    for (size_t i = close + 1; i-- > 0;) {
        depth += text[i] == shut ? 1 : text[i] == open ? -1 : 0;
        if (depth == 0) return i;
    }
    return std::string::npos;
}

// Where a lambda's captures open when `text` ends with a lambda's head (its
// captures, its parameters, its specifiers and trailing return type: a brace
// after it opens the lambda's body), else npos. Captures follow no name, no
// closing parenthesis or bracket: `int table[3]` and `x[0]` are none.
size_t LambdaCaptures(std::string text) {
    const size_t paren = text.rfind(')');
    if (const size_t arrow = text.rfind("->"); arrow != std::string::npos && paren != std::string::npos && arrow > paren)
        text.erase(arrow);
    for (bool stripped = true; stripped;) {
        while (!text.empty() && text.back() == ' ') text.pop_back();
        stripped = false;
        for (const std::string_view word : {"mutable", "constexpr", "consteval", "noexcept"}) {
            const size_t at = text.size() - std::min(text.size(), word.size());
            if (text.ends_with(word) && (at == 0 || !IsWordChar(text[at - 1]))) text.erase(at), stripped = true;
        }
    }
    if (text.ends_with(')')) {
        const size_t open = Opening(text, text.size() - 1);
        if (open == std::string::npos) return std::string::npos;
        text.erase(open);
        while (!text.empty() && text.back() == ' ') text.pop_back();
    }
    if (!text.ends_with(']') || text.ends_with("]]")) return std::string::npos;
    const size_t open = Opening(text, text.size() - 1);
    if (open == std::string::npos || open == 0) return open;
    const size_t before = text.find_last_not_of(' ', open - 1);
    const bool follows = before != std::string::npos && (IsWordChar(text[before]) || text[before] == ')' || text[before] == ']');
    return follows ? std::string::npos : open;
}

// Whether a statement at namespace scope defines a value: an `=` outside
// parentheses, not an alias.
bool DefinesAValue(const std::string& head) {
    if (head.starts_with("using ") || HasWord(head, "namespace") || HasWord(head, "typedef") || HasWord(head, "operator"))
        return false;
    int depth = 0;
    for (char c : head) {
        depth += c == '(' ? 1 : c == ')' ? -1 : 0;
        if (c == '=' && depth == 0) return true;
    }
    return false;
}

// The type the trait that gives its argument back names: "A" for
// `std::type_identity_t<A>` and `std::type_identity<A>::type`; "" for any
// other name (no other trait is read).
std::string IdentityArgument(const std::string& name) {
    std::string tight;  // without the spaces beside brackets and colons
    for (size_t i = 0; i < name.size(); ++i) {
        const bool loose = name[i] == ' ' && ((i > 0 && std::strchr("<>:", name[i - 1]))
                                               || (i + 1 < name.size() && std::strchr("<>:", name[i + 1])));
        if (!loose) tight += name[i];
    }
    if (tight.starts_with("::")) tight.erase(0, 2);
    for (const auto& [open, close] : {std::pair<std::string_view, std::string_view>{"std::type_identity_t<", ">"},
                                      {"std::type_identity<", ">::type"}}) {
        if (tight.size() <= open.size() + close.size() || !tight.starts_with(open) || !tight.ends_with(close)) continue;
        const std::string inner = tight.substr(open.size(), tight.size() - open.size() - close.size());
        int depth = 0;
        for (char c : inner)
            if ((depth += c == '<' ? 1 : c == '>' ? -1 : 0) < 0) break;
        if (depth == 0) return inner;
    }
    return {};
}

// A type's or namespace's name as a declaration writes it ("typename
// A::B<T>" -> "A::B", "std::type_identity_t<A>" -> "A"); "" when it is more
// than a name (a pointer, a function).
std::string PlainName(std::string name) {
    name.erase(0, std::min(name.find_first_not_of(' '), name.size()));
    for (const char* word : {"typename ", "class ", "struct ", "union ", "const "})
        if (name.starts_with(word)) name.erase(0, std::strlen(word));
    if (const std::string argument = IdentityArgument(name); !argument.empty()) return PlainName(argument);
    name = WithoutTemplateArguments(name);
    std::erase(name, ' ');
    const bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return IsWordChar(c) || c == ':'; });
    return plain ? name : std::string();
}

// The alias a declaration at namespace or class scope makes, if it makes one:
// `using A = B`, `typedef B A`, `namespace A = B`, `using N::A` (not a
// constructor inherited, `using Base::Base`), `using namespace N`.
std::optional<Alias> AliasOf(const std::string& head) {
    Alias alias;
    if (head.starts_with("using namespace ")) {
        alias.target = PlainName(head.substr(16));
        return alias.target.empty() ? std::nullopt : std::optional<Alias>(alias);
    }
    const size_t equals = head.find('=');
    if ((head.starts_with("using ") || head.starts_with("namespace ")) && equals != std::string::npos) {
        alias.name = PlainName(head.substr(head.find(' '), equals - head.find(' ')));
        alias.target = PlainName(head.substr(equals + 1));
    } else if (head.starts_with("using ") && !head.starts_with("using enum ")) {
        alias.target = PlainName(head.substr(6));
        const size_t last = alias.target.rfind("::");
        if (last == std::string::npos) return std::nullopt;
        alias.name = alias.target.substr(last + 2);
        const std::string owner = alias.target.substr(0, last);
        const size_t outer = owner.rfind("::");
        if (owner.substr(outer == std::string::npos ? 0 : outer + 2) == alias.name) return std::nullopt;
    } else if (head.starts_with("typedef ")) {
        const std::string declared = head.substr(8, head.find_last_not_of(' ') - 7);
        const size_t space = declared.rfind(' ');
        if (space == std::string::npos) return std::nullopt;
        alias.name = PlainName(declared.substr(space + 1));
        alias.target = PlainName(declared.substr(0, space));
    }
    const bool named = !alias.name.empty() && alias.name.find(':') == std::string::npos;
    return named && !alias.target.empty() ? std::optional<Alias>(alias) : std::nullopt;
}

enum class Kind { Scope, Type, Function, Init, Inner };

struct Open {
    Kind kind;
    int firstLine;     // of the head, 1-based
    std::string name;  // a namespace's, type's or function's
    bool inClass = false;
    bool inHead = false;  // a lambda handed to a call in a head, which goes on after it
};

constexpr size_t LambdaHeadLines = 20;  // how far back a lambda's captures are looked for

// The namespace a head opens: its name, "" for an extern "C" block, the
// anonymous one of this file for `namespace {`.
std::string NamespaceName(const std::string& head, const std::string& anonymous) {
    if (!HasWord(head, "namespace")) return {};
    const std::string name = head.substr(head.rfind("namespace") + 9);
    const size_t first = name.find_first_not_of(' ');
    return first == std::string::npos ? anonymous : name.substr(first, name.find(' ', first) - first);
}

std::string Qualified(const std::string& outer, const std::string& name) {
    return outer.empty() ? name : outer + "::" + name;
}

class Scanner {
public:
    Scanner(FileText& text, const std::string& path) : text_(text), anonymous_("(anonymous namespace of " + path + ")") {}

    void Run() {
        size_t next = 0;
        for (size_t row = 0; row < text_.code.size(); ++row) {
            for (; next < text_.includes.size() && text_.includes[next].line == int(row) + 1; ++next)
                text_.includes[next].inside = Inside();
            const std::string& line = text_.code[row];
            for (size_t col = 0; col < line.size(); ++col) {
                const char c = line[col];
                if (c == '{') OpenBrace(row, col);
                else if (c == '}') CloseBrace(row);
                else if (!InFunction()) AddToHead(c, row);
            }
            // An access label ends what came before it: the next head starts after it.
            if (!InFunction() && head_.ends_with(':')
                && (HasWord(head_, "public") || HasWord(head_, "private") || HasWord(head_, "protected")))
                ClearHead();
            if (!InFunction() && !head_.empty() && head_.back() != ' ') head_ += ' ';
        }
    }

private:
    bool InFunction() const { return !stack_.empty() && stack_.back().kind != Kind::Scope && stack_.back().kind != Kind::Type; }
    bool InBody() const {
        return std::any_of(stack_.begin(), stack_.end(), [](const Open& o) { return o.kind == Kind::Function; });
    }
    bool AtNamespaceScope() const {
        return std::all_of(stack_.begin(), stack_.end(), [](const Open& o) { return o.kind == Kind::Scope; });
    }
    void ClearHead() { head_.clear(), headLine_ = 0; }

    // The namespaces open, outermost first ("A::B" opened at once counts as two).
    std::vector<std::string> Namespaces() const {
        std::vector<std::string> names;
        for (const Open& o : stack_)
            if (o.kind == Kind::Scope && !o.name.empty())
                for (size_t from = 0, at = 0; at != std::string::npos; from = at + 2)
                    names.push_back(o.name.substr(from, (at = o.name.find("::", from)) - from));
        return names;
    }

    // The innermost class open, with the classes around it (its name holds them).
    std::string EnclosingTypes() const {
        for (auto it = stack_.rbegin(); it != stack_.rend(); ++it)
            if (it->kind == Kind::Type && !it->name.empty()) return it->name;
        return {};
    }

    // The namespaces and classes open, outermost first.
    std::vector<std::string> Scope() const {
        std::vector<std::string> scope = Namespaces();
        const std::string types = EnclosingTypes();
        for (size_t from = 0, at = 0; !types.empty() && at != std::string::npos; from = at + 2)
            scope.push_back(types.substr(from, (at = types.find("::", from)) - from));
        return scope;
    }

    // What an include on this line stands in: "" at namespace scope.
    std::string Inside() const {
        for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) {
            if (it->kind == Kind::Function || it->kind == Kind::Type) return it->name;
            if (it->kind == Kind::Init) return "a value";
        }
        return {};
    }

    void AddToHead(char c, size_t row) {
        if (c == ';') {
            const std::string head = WithoutTemplateHeads(head_);
            if (AtNamespaceScope() && DefinesAValue(head)) Define(Kind::Init, {}, headLine_);
            if (std::optional<Alias> alias = AliasOf(head)) {
                alias->scope = Scope();
                text_.aliases.push_back(std::move(*alias));
            }
            ClearHead();
        } else if (c != ' ' && c != '\t') {
            if (!headLine_) headLine_ = int(row) + 1;
            head_ += c;
        } else if (!head_.empty() && head_.back() != ' ') {
            head_ += ' ';
        }
    }

    // A definition at namespace scope: in the outermost named namespace open,
    // or at global scope in the outermost scope a qualified name names.
    void Define(Kind kind, const std::string& name, int line) {
        for (const Open& o : stack_) {
            if (o.kind != Kind::Scope || o.name.empty()) continue;
            if (o.name != anonymous_) text_.definitions.push_back(Definition{o.name.substr(0, o.name.find("::")), line, {}});
            return;
        }
        const std::string qualified = name.starts_with("::") ? name.substr(2) : name;
        if ((kind == Kind::Type || qualified.find("::") != std::string::npos) && !qualified.empty())
            text_.definitions.push_back(Definition{qualified.substr(0, qualified.find("::")), line, name});
    }

    // The line (1-based) where the lambda whose body the brace at
    // code[row][col] opens begins, or 0 when it opens none.
    int LambdaLine(size_t row, size_t col) const {
        std::string text;
        std::vector<size_t> starts;  // where each line's text begins
        for (size_t r = row > LambdaHeadLines ? row - LambdaHeadLines : 0; r <= row; ++r) {
            starts.push_back(text.size());
            text += (r == row ? text_.code[r].substr(0, col) : text_.code[r]) + ' ';
        }
        const size_t at = LambdaCaptures(text);
        if (at == std::string::npos) return 0;
        const size_t lines = std::upper_bound(starts.begin(), starts.end(), at) - starts.begin();
        return int(row + lines - starts.size()) + 1;
    }

    void OpenBrace(size_t row, size_t& col) {
        if (InFunction()) {
            // In a value outside any function, a lambda's body is a function of its own.
            if (const int first = InBody() ? 0 : LambdaLine(row, col))
                stack_.push_back({Kind::Function, first, "lambda"});
            else
                stack_.push_back({Kind::Inner, int(row) + 1, {}});
            return;
        }
        const std::string head = WithoutTemplateHeads(head_);
        Open open{Kind::Init, headLine_ ? headLine_ : int(row) + 1, {}};
        if (HasWord(head, "namespace") || HasWord(head, "extern")) {
            open.kind = Kind::Scope;
            open.name = NamespaceName(head, anonymous_);
        } else if (HasWord(head, "class") || HasWord(head, "struct") || HasWord(head, "union") || HasWord(head, "enum")) {
            open.kind = Kind::Type;
            open.name = HasWord(head, "enum") ? std::string() : ClassName(head);
            if (!open.name.empty()) open.name = Qualified(EnclosingTypes(), open.name);
        } else if (OpensABody(head)) {
            open.kind = Kind::Function;
            open.name = Qualified(EnclosingTypes(), FunctionName(head));
            open.inClass = !stack_.empty() && stack_.back().kind == Kind::Type;
        } else if (const int first = LambdaLine(row, col)) {
            open = Open{Kind::Function, first, "lambda", !stack_.empty() && stack_.back().kind == Kind::Type, true};
        } else if (const size_t close = ClosesOnItsLine(text_.code[row], col); close != std::string::npos) {
            head_ += "{}";  // a value in braces on one line: part of the head it stands in
            col = close;
            return;
        }
        if (open.kind != Kind::Scope && AtNamespaceScope()) Define(open.kind, open.name, open.firstLine);
        stack_.push_back(open);
        if (open.kind != Kind::Init && !open.inHead) ClearHead();
    }

    void CloseBrace(size_t row) {
        if (stack_.empty()) return;
        const Open open = stack_.back();
        stack_.pop_back();
        if (open.kind == Kind::Function)
            text_.functions.push_back(Block{open.name, Namespaces(), open.firstLine, int(row) + 1, open.inClass});
        if (open.kind == Kind::Type && !open.name.empty())
            text_.classes.push_back(Block{open.name, Namespaces(), open.firstLine, int(row) + 1});
        if ((open.kind == Kind::Init || open.inHead) && !InFunction()) head_ += "{}";
        else if (!InFunction()) ClearHead();
    }

    FileText& text_;
    const std::string anonymous_;
    std::vector<Open> stack_;
    std::string head_;
    int headLine_ = 0;
};

}  // namespace

FileText ScanFile(const std::string& path) {
    FileText text;
    text.code = CodeLines(path, text.includes);
    Scanner(text, path).Run();
    return text;
}

std::string WithoutTemplateArguments(const std::string& name) {
    std::string out;
    int depth = 0;
    for (char c : name) {
        if (c == '<') ++depth;
        if (depth == 0) out += c;
        if (c == '>' && depth > 0) --depth;
    }
    return out;
}

bool HasWord(const std::string& text, const std::string& word) {
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        const size_t end = at + word.size();
        if ((at == 0 || !IsWordChar(text[at - 1])) && (end == text.size() || !IsWordChar(text[end]))) return true;
    }
    return false;
}

}  // namespace Arch
