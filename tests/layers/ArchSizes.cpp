// The sizes check: no file of a library over 500 lines, no function over 80,
// no class over 500 lines of members, and no file included inside a
// function, a class or a value (a fragment's lines would count for nobody).
// A class's members are its body and its member functions defined out of it,
// in whatever files (ArchText.cpp reads them), under whatever name the
// definition reaches it by (an alias, a typedef, a namespace alias, a
// using-directive: Names below). A class over the limit may be
// listed with a reason (`class | reason`) while it waits to be split; an
// entry that no class needs fails.
// And the program-type check: the program is ProgramImage, so no header a
// library lists names the old ProgramFields in its code but the old type's own
// and a folder's OldNames.h.
#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "ArchData.h"
#include "ArchText.h"

namespace Arch {
namespace {

constexpr int MaxFileLines = 500;
constexpr int MaxFunctionLines = 80;
constexpr int MaxClassLines = 500;

std::string Join(const std::vector<std::string>& parts, size_t count) {
    std::string joined;
    for (size_t i = 0; i < count; ++i) joined += (joined.empty() ? "" : "::") + parts[i];
    return joined;
}

// A class's lines of members, file by file.
struct ClassLines {
    int total = 0;
    std::map<std::string, int> byFile;
};

struct Member {
    std::string qualifier;  // the class as written before the function's name ("::" first when written so)
    std::vector<std::string> scope;
    std::string file;
    int lines = 0;
};

void FileFindings(const std::string& shown, const FileText& text, Findings& out) {
    if (int(text.code.size()) > MaxFileLines)
        out.insert("sizes: " + shown + " is " + std::to_string(text.code.size()) + " lines (at most "
                   + std::to_string(MaxFileLines) + ")");
    for (const Block& f : text.functions)
        if (const int length = f.last - f.first + 1; length > MaxFunctionLines)
            out.insert("sizes: " + shown + ":" + std::to_string(f.first) + " " + f.name + " is " + std::to_string(length)
                       + " lines (at most " + std::to_string(MaxFunctionLines) + ")");
    for (const Include& i : text.includes)
        if (!i.inside.empty())
            out.insert("sizes: " + shown + ":" + std::to_string(i.line) + " includes " + i.spelled + " inside "
                       + i.inside + " (its lines would count for nobody)");
}

// The classes and namespaces the sources define and the other names they
// give them, to find what a qualified name names as the compiler does: from
// the scope it stands in outward, through aliases, typedefs, namespace
// aliases, using-declarations and using-directives. A source's own aliases
// count for its own definitions; a header's, for every file's.
class Names {
public:
    explicit Names(const std::map<std::string, ClassLines>& classes) : classes_(classes) {}

    void Add(const std::string& file, const FileText& text) {
        Visible& visible = file.ends_with(".h") ? headers_ : byFile_[file];
        for (const Alias& a : text.aliases) {
            AddScope(a.scope, a.scope.size());
            if (a.name.empty()) visible.directives.push_back(a);
            else visible.aliases.try_emplace(Qualified(a.scope, a.scope.size(), a.name), a);
        }
        for (const auto* blocks : {&text.functions, &text.classes})
            for (const Block& b : *blocks) AddScope(b.scope, b.scope.size());
    }

    // The class or namespace `name` names where a definition in `scope` of
    // `file` writes it, or "" when it names neither.
    std::string Resolve(const std::vector<std::string>& scope, const std::string& name, const std::string& file) const {
        return Lookup(scope, name, file, 0, true);
    }

private:
    struct Visible {
        std::map<std::string, Alias> aliases;  // by the name they make, with their scope
        std::vector<Alias> directives;
    };
    static constexpr int MaxSteps = 8;  // aliases of aliases followed, beyond which a name names nothing

    static std::string Qualified(const std::vector<std::string>& scope, size_t depth, const std::string& name) {
        const std::string outer = Join(scope, depth);
        return outer.empty() ? name : name.empty() ? outer : outer + "::" + name;
    }

    void AddScope(const std::vector<std::string>& scope, size_t depth) {
        for (size_t d = 1; d <= depth; ++d) namespaces_.insert(Join(scope, d));
    }

    bool Known(const std::string& name) const { return classes_.count(name) != 0 || namespaces_.count(name) != 0; }

    const Alias* FindAlias(const std::string& name, const std::string& file) const {
        if (auto own = byFile_.find(file); own != byFile_.end())
            if (auto it = own->second.aliases.find(name); it != own->second.aliases.end()) return &it->second;
        auto it = headers_.aliases.find(name);
        return it == headers_.aliases.end() ? nullptr : &it->second;
    }

    // A fully qualified name with the aliases it goes through replaced by
    // what they name, outermost first.
    std::string Expand(const std::string& full, const std::string& file, int steps) const {
        std::vector<std::string> parts;
        for (const std::string& part : Split(full, ':'))
            if (!part.empty()) parts.push_back(part);
        for (size_t depth = 1; depth <= parts.size() && steps < MaxSteps; ++depth) {
            const Alias* alias = FindAlias(Join(parts, depth), file);
            if (!alias) continue;
            std::string named = Lookup(alias->scope, alias->target, file, steps + 1, true);
            if (named.empty()) return full;
            for (size_t i = depth; i < parts.size(); ++i) named += "::" + parts[i];
            return Expand(named, file, steps + 1);
        }
        return full;
    }

    std::string Lookup(const std::vector<std::string>& scope, const std::string& name, const std::string& file, int steps,
                       bool directives) const {
        if (steps > MaxSteps) return {};
        if (name.starts_with("::")) {
            const std::string full = Expand(name.substr(2), file, steps);
            return Known(full) ? full : std::string();
        }
        for (size_t depth = scope.size() + 1; depth-- > 0;)
            if (const std::string full = Expand(Qualified(scope, depth, name), file, steps); Known(full)) return full;
        if (!directives) return {};
        std::vector<const Alias*> used;
        if (auto own = byFile_.find(file); own != byFile_.end())
            for (const Alias& d : own->second.directives) used.push_back(&d);
        for (const Alias& d : headers_.directives) used.push_back(&d);
        for (const Alias* d : used) {
            if (d->scope.size() > scope.size() || !std::equal(d->scope.begin(), d->scope.end(), scope.begin())) continue;
            const std::string space = Lookup(d->scope, d->target, file, steps + 1, false);
            if (const std::string full = Expand(space + "::" + name, file, steps + 1); !space.empty() && Known(full))
                return full;
        }
        return {};
    }

    const std::map<std::string, ClassLines>& classes_;
    std::set<std::string> namespaces_;
    std::map<std::string, Visible> byFile_;
    Visible headers_;
};

// Adds each out-of-line member function to the class its qualifier names.
void AddMembers(const std::vector<Member>& members, const Names& names, std::map<std::string, ClassLines>& classes) {
    for (const Member& m : members) {
        auto it = classes.find(names.Resolve(m.scope, m.qualifier, m.file));
        if (it == classes.end()) continue;
        it->second.total += m.lines;
        it->second.byFile[m.file] += m.lines;
    }
}

void ClassFindings(const std::map<std::string, ClassLines>& classes, const std::string& allowFile, Findings& out) {
    std::vector<ListRow> allowed = allowFile.empty() ? std::vector<ListRow>{} : ReadList(allowFile);
    for (const ListRow& row : allowed)
        if (row.fields.size() != 2 || row.fields[1].empty())
            out.insert("sizes: allow list line " + std::to_string(row.line) + ": not `class | reason`");
    for (const auto& [name, lines] : classes) {
        if (lines.total <= MaxClassLines) continue;
        auto entry = std::find_if(allowed.begin(), allowed.end(), [&](const ListRow& r) { return r.fields[0] == name; });
        if (entry != allowed.end()) {
            entry->used = true;
            continue;
        }
        std::string where;
        for (const auto& [file, n] : lines.byFile) where += (where.empty() ? "" : ", ") + file + " " + std::to_string(n);
        out.insert("sizes: class " + name + " has " + std::to_string(lines.total) + " lines of members (at most "
                   + std::to_string(MaxClassLines) + "): " + where);
    }
    for (const ListRow& row : allowed)
        if (!row.used && row.fields.size() == 2 && !row.fields[1].empty())
            out.insert("sizes: allow list line " + std::to_string(row.line) + ": class " + row.fields[0]
                       + " is not over " + std::to_string(MaxClassLines) + " lines of members");
}

}  // namespace

void CheckSizes(const Build& build, const std::string& allowFile, Findings& out) {
    std::set<std::string> files;
    for (const Library& lib : build.libs) files.insert(lib.sources.begin(), lib.sources.end());
    std::map<std::string, ClassLines> classes;
    std::vector<Member> members;
    Names names(classes);
    for (const std::string& path : files) {
        if (!path.starts_with(build.src + '/')) continue;
        const std::string shown = "src/" + Relative(build, path);
        const FileText text = ScanFile(path);
        FileFindings(shown, text, out);
        names.Add(shown, text);
        for (const Block& c : text.classes) {
            ClassLines& lines = classes[Join(c.scope, c.scope.size()) + (c.scope.empty() ? "" : "::") + c.name];
            lines.total += c.last - c.first + 1;
            lines.byFile[shown] += c.last - c.first + 1;
        }
        for (const Block& f : text.functions) {
            const std::string name = WithoutTemplateArguments(f.name);
            const size_t from = name.starts_with("::") ? 2 : 0, at = name.rfind("::");
            if (!f.inClass && at != std::string::npos && at > from)
                members.push_back(Member{name.substr(0, at), f.scope, shown, f.last - f.first + 1});
        }
    }
    AddMembers(members, names, classes);
    ClassFindings(classes, allowFile, out);
}

void CheckProgramType(const Build& build, Findings& out) {
    std::set<std::string> headers;
    for (const Library& lib : build.libs)
        for (const std::string& path : lib.sources)
            if (path.starts_with(build.src + '/') && path.ends_with(".h")) headers.insert(path);
    for (const std::string& path : headers) {
        const std::string shown = "src/" + Relative(build, path);
        if (shown == "src/model/ProgramFields.h" || shown.ends_with("/OldNames.h")) continue;
        const FileText text = ScanFile(path);
        for (size_t row = 0; row < text.code.size(); ++row)
            if (HasWord(text.code[row], "ProgramFields"))
                out.insert("programtype: " + shown + ":" + std::to_string(row + 1)
                           + " names ProgramFields (interfaces take ProgramImage)");
    }
}

}  // namespace Arch
