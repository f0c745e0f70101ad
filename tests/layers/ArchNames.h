#pragma once
// What a qualified name in a source names (ArchNames.cpp): the classes and
// namespaces the sources define and the other names they give them.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ArchText.h"

namespace Arch {

// The classes and namespaces the sources define and the other names they
// give them, to find what a qualified name names as the compiler does: from
// the scope it stands in outward, through aliases, typedefs, namespace
// aliases, using-declarations and using-directives. A source's own aliases
// count for its own definitions; a header's, for every file's. A name made
// by a macro, or a class named through a template's arguments, names nothing
// here.
class Names {
public:
    // Adds the classes, namespaces and aliases of a file, by the name it is
    // shown by ("src/model/Names.h"; a header's aliases are seen everywhere).
    void Add(const std::string& file, const FileText& text);

    // The class or namespace `name` names where a definition in `scope` of
    // `file` writes it, fully qualified, or "" when it names neither.
    std::string Resolve(const std::vector<std::string>& scope, const std::string& name, const std::string& file) const;

private:
    struct Visible {
        std::map<std::string, Alias> aliases;  // by the name they make, with their scope
        std::vector<Alias> directives;
    };

    void AddScope(const std::vector<std::string>& scope, size_t depth);
    bool Known(const std::string& name) const;
    const Alias* FindAlias(const std::string& name, const std::string& file) const;
    std::string Expand(const std::string& full, const std::string& file, int steps) const;
    std::string Lookup(const std::vector<std::string>& scope, const std::string& name, const std::string& file, int steps,
                       bool directives) const;

    std::set<std::string> classes_, namespaces_;
    std::map<std::string, Visible> byFile_;
    Visible headers_;
};

// A scope's names joined ("Model::Shape") up to `count` of them.
std::string JoinScope(const std::vector<std::string>& parts, size_t count);

}  // namespace Arch
