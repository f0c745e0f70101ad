#pragma once
// What the checks read of a source's text: its lines with comments,
// literals and preprocessor lines blanked (ArchLines.cpp), and the blocks its
// braces open (ArchText.cpp).
#include <string>
#include <vector>

namespace Arch {

struct Include {
    std::string spelled;  // as written between the quotes or angle brackets
    bool quoted = false;
    int line = 0;
    std::string inside;  // the function, class or value it stands in; "" at namespace scope
};

struct Block {
    std::string name;                // a function's as written, with its class; a class's with its namespaces
    std::vector<std::string> scope;  // the namespaces it stands in, outermost first
    int first = 0, last = 0;         // lines, 1-based, from its head's first line to its closing brace
    bool inClass = false;            // a member function defined in its class's body
};

// Something defined in a namespace (a body, a class, a value) or in a class at
// global scope from outside it (`void Outer::Inner::f() {}`): the outermost
// name and where; at global scope also the name as written, whose first
// part may be another name for a class or namespace (Names resolves it).
struct Definition {
    std::string space;
    int line = 0;
    std::string written;  // "Outer::Inner::f" at global scope, "" in a namespace
};

// Another name for a class or namespace, given at namespace or class scope:
// `using A = B;`, `typedef B A;`, `namespace A = B;` and `using N::A;` give A
// for the B or N::A they name; a using-directive `using namespace N;` gives
// every name of N, its name left empty.
struct Alias {
    std::vector<std::string> scope;  // the namespaces and classes it stands in, outermost first
    std::string name;
    std::string target;  // as written, without template arguments
};

struct FileText {
    std::vector<std::string> code;  // the lines, comments and literals blanked
    std::vector<Include> includes;
    std::vector<Block> functions, classes;
    std::vector<Definition> definitions;
    std::vector<Alias> aliases;
};

// Reads and scans a file; throws std::runtime_error when it cannot.
FileText ScanFile(const std::string& path);
// Its lines blanked, its includes added to `includes` (ArchLines.cpp).
std::vector<std::string> CodeLines(const std::string& path, std::vector<Include>& includes);
bool HasWord(const std::string& text, const std::string& word);
std::string WithoutTemplateArguments(const std::string& name);  // "Box<T>::Get" -> "Box::Get"

}  // namespace Arch
