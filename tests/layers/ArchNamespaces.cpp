// The namespaces check: every namespace (or class at global scope) is defined
// in the files of one folder. A folder defines a namespace when its
// libraries' objects hold strong symbols of it, or when a file of it that an
// object read defines something inside it (a function's body, a class, a
// value; ArchText.cpp): inline code the optimiser inlines everywhere leaves
// no symbol, but its text stays. A member defined at global scope counts for
// its class's scope whatever name it reaches the class by (an alias, a
// typedef, a using-declaration or -directive: ArchNames.cpp). Declarations (`class State;`, `using`) define
// nothing. Inline code that is still emitted (weak symbols) is also judged by
// the files each object that emits it read: when none of the files they all
// read lies in the namespace's folder, the code is defined outside it.
#include <algorithm>
#include <iterator>

#include "ArchData.h"
#include "ArchNames.h"
#include "ArchText.h"

namespace Arch {
namespace {

using Folders = std::map<std::string, std::map<std::string, std::string>>;  // scope -> folder -> an example

std::string Scope(const std::string& name) {
    const Outer outer = OuterName(name);
    const bool skip = !outer.nested || outer.name == "std" || outer.name.starts_with("_");
    return skip ? std::string() : std::string(outer.name);
}

// The files of src/ that the libraries list or their objects read.
std::set<std::string> SourceFiles(const Build& build) {
    std::set<std::string> files;
    for (const Library& lib : build.libs) {
        for (const std::string& path : lib.sources)
            if (!FolderOf(build, path).empty()) files.insert(path);
        for (const Object& o : lib.objects)
            for (const std::string& path : o.reads)
                if (!FolderOf(build, path).empty()) files.insert(path);
    }
    return files;
}

// What a definition at global scope defines in: the outermost scope of the
// class or namespace its qualifier names through whatever other name it is
// written by (`using Measure = Ruler; int Measure::Marks() {}` defines in
// Ruler), or its first name as written when that names none the sources
// define.
std::string Space(const Definition& d, const Names& names, const std::string& shown) {
    std::string written = WithoutTemplateArguments(d.written);
    const size_t last = written.rfind("::");
    if (last == std::string::npos || last == 0) return d.space;
    const std::string named = names.Resolve({}, written.substr(0, last), shown);
    return named.empty() ? d.space : named.substr(0, named.find("::"));
}

void AddTextDefinitions(const Build& build, Folders& folders) {
    std::map<std::string, FileText> texts;
    Names names;
    for (const std::string& path : SourceFiles(build))
        names.Add("src/" + Relative(build, path), texts.emplace(path, ScanFile(path)).first->second);
    for (const auto& [path, text] : texts) {
        const std::string shown = "src/" + Relative(build, path);
        for (const Definition& d : text.definitions)
            folders[Space(d, names, shown)].try_emplace(FolderOf(build, path), shown + ":" + std::to_string(d.line));
    }
}

// Inline code of a namespace of one folder emitted only by objects that all
// read no file of that folder.
void CheckEmitters(const Build& build, const Folders& folders,
                   const std::map<std::string, std::vector<const Object*>>& emitters, Findings& out) {
    for (const auto& [name, objects] : emitters) {
        auto home = folders.find(Scope(name));
        if (home == folders.end() || home->second.size() != 1) continue;
        const std::string& folder = home->second.begin()->first;
        std::vector<std::string> common = objects.front()->reads;
        std::sort(common.begin(), common.end());
        for (const Object* o : objects) {
            std::vector<std::string> reads = o->reads, both;
            std::sort(reads.begin(), reads.end());
            std::set_intersection(common.begin(), common.end(), reads.begin(), reads.end(), std::back_inserter(both));
            common.swap(both);
        }
        std::string outside;
        bool inHome = false;
        for (const std::string& path : common) {
            const std::string f = FolderOf(build, path);
            inHome = inHome || f == folder;
            if (!f.empty() && f != folder) outside += (outside.empty() ? "" : ", ") + Relative(build, path);
        }
        if (!inHome)
            out.insert("namespaces: " + Demangle(name) + ", inline code of " + Scope(name) + " (src/" + folder
                       + "), is defined outside src/" + folder + ": in one of " + outside);
    }
}

}  // namespace

void CheckNamespaces(const Build& build, Findings& out) {
    Folders folders;
    std::map<std::string, std::vector<const Object*>> emitters;  // weak symbol -> objects
    for (const Library& lib : build.libs)
        for (const Object& o : lib.objects)
            for (const Symbol& s : o.symbols) {
                if (Scope(s.name).empty()) continue;
                if (Strong(s.kind)) {
                    auto [it, added] = folders[Scope(s.name)].try_emplace(lib.folder, s.name);
                    if (!added && s.name < it->second) it->second = s.name;  // the same example every run
                }
                if (Weak(s.kind)) emitters[s.name].push_back(&o);
            }
    for (auto& [name, in] : folders)
        for (auto& [folder, example] : in) example = Demangle(example);
    AddTextDefinitions(build, folders);
    for (const auto& [name, in] : folders) {
        if (in.size() < 2) continue;
        std::string where;
        for (const auto& [folder, example] : in) where += (where.empty() ? "" : ", ") + folder + " (" + example + ")";
        out.insert("namespaces: " + name + " is defined in " + where);
    }
    CheckEmitters(build, folders, emitters, out);
}

}  // namespace Arch
