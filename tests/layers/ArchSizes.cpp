// The sizes check: no file of a library over 500 lines, no function over 80,
// no class over 500 lines of members, and no file included inside a
// function, a class or a value (a fragment's lines would count for nobody).
// A class's members are its body and its member functions defined out of it,
// in whatever files (ArchText.cpp reads them), under whatever name the
// definition reaches it by (an alias, a typedef, a namespace alias, a
// using-directive: ArchNames.cpp). A class over the limit may be
// listed with a reason (`class | reason`) while it waits to be split; an
// entry that no class needs fails.
// And the program-type check: the program is ProgramImage, so no header a
// library lists names the old ProgramFields in its code, by its name or by
// another name a header gives it (QOR_PROGRAM), but the old type's own and a
// folder's OldNames.h.
#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "ArchData.h"
#include "ArchNames.h"
#include "ArchText.h"

namespace Arch {
namespace {

constexpr int MaxFileLines = 500;
constexpr int MaxFunctionLines = 80;
constexpr int MaxClassLines = 500;
constexpr const char* OldType = "ProgramFields";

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

// The old program type's names: its own, and those the headers' aliases,
// typedefs and using-declarations give it or another of its names, directly
// or through std::type_identity. A macro standing for it, a type made of it
// (`std::optional<ProgramFields>`, a pointer) or an alias through another
// trait (`std::remove_cv_t<ProgramFields>`) is not followed.
std::set<std::string> OldTypeNames(const std::map<std::string, FileText>& headers) {
    std::set<std::string> names{OldType};
    for (size_t known = 0; known != names.size();) {
        known = names.size();
        for (const auto& [shown, text] : headers)
            for (const Alias& a : text.aliases) {
                const size_t last = a.target.rfind("::");
                if (!a.name.empty() && names.count(last == std::string::npos ? a.target : a.target.substr(last + 2)))
                    names.insert(a.name);
            }
    }
    return names;
}

}  // namespace

void CheckSizes(const Build& build, const std::string& allowFile, Findings& out) {
    std::set<std::string> files;
    for (const Library& lib : build.libs) files.insert(lib.sources.begin(), lib.sources.end());
    std::map<std::string, ClassLines> classes;
    std::vector<Member> members;
    Names names;
    for (const std::string& path : files) {
        if (!path.starts_with(build.src + '/')) continue;
        const std::string shown = "src/" + Relative(build, path);
        const FileText text = ScanFile(path);
        FileFindings(shown, text, out);
        names.Add(shown, text);
        for (const Block& c : text.classes) {
            ClassLines& lines = classes[JoinScope(c.scope, c.scope.size()) + (c.scope.empty() ? "" : "::") + c.name];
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
    std::map<std::string, FileText> headers;  // by the name shown
    for (const Library& lib : build.libs)
        for (const std::string& path : lib.sources)
            if (const std::string shown = "src/" + Relative(build, path);
                path.starts_with(build.src + '/') && path.ends_with(".h") && !headers.count(shown))
                headers.emplace(shown, ScanFile(path));
    const std::set<std::string> names = OldTypeNames(headers);
    for (const auto& [shown, text] : headers) {
        if (shown == "src/model/ProgramFields.h" || shown.ends_with("/OldNames.h")) continue;
        for (size_t row = 0; row < text.code.size(); ++row)
            for (const std::string& name : names)
                if (HasWord(text.code[row], name))
                    out.insert("programtype: " + shown + ":" + std::to_string(row + 1) + " names ProgramFields"
                               + (name == OldType ? "" : " as " + name) + " (interfaces take ProgramImage)");
    }
}

}  // namespace Arch
