// The architecture checks, from what the build knows of the editor's
// libraries rather than from the sources' text:
//   layers      every file an object of a library read (ninja's dependency
//               log, paths resolved), every library it links (CMake's
//               LINK_LIBRARIES, however spelt) and every library whose symbols
//               it uses (its undefined symbols against the others' definitions
//               and the exports of the shared libraries outside src/ the facts
//               name: Qt Gui and Qt Widgets) belongs to a tier its own may see
//               (tiers.txt); every file under src/ read is listed by a library;
//   ownership   no writable data object (.data, .bss, thread-local; guard
//               variables count as their object) in the libraries below the
//               composition root but those the allow list names; no library
//               uses another's writable object (an extern seam); no library
//               below the root calls another's seam installer;
//   namespaces  every namespace (or class at global scope) is defined in the
//               libraries of one folder, its inline code in that folder's
//               files (see CheckNamespaces);
//   sizes       no file a library lists is over 500 lines, no function in
//               one over 80 (ArchSizes.cpp);
//   programtype the program is ProgramImage: no header a library lists names
//               the old QOR_PROGRAM in its code but the old type's own
//               (model/QOR_PROGRAM.h) and a folder's OldNames.h; .cpp files
//               may still make it as a view over an image.
// Usage: archcheck layers|ownership|namespaces|sizes|programtype --facts <file> --build <dir>
//          --src <dir> --tiers <file> [--allow <file>] [--nm <nm>] [--ninja <ninja>]
// Each finding is one line; any finding fails (status 1), a fact it cannot
// read ends it with status 2.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include "ArchData.h"

using namespace Arch;

namespace {

using Findings = std::set<std::string>;

bool Strong(char kind) { return kind != 0 && std::strchr("TDBRGSC", kind) != nullptr; }
bool Weak(char kind) { return kind == 'W' || kind == 'V' || kind == 'u'; }
bool Defined(char kind) { return kind != 'U' && kind != 'w' && kind != 'v'; }

std::string Relative(const Build& build, const std::string& path) {
    return path.starts_with(build.src + '/') ? path.substr(build.src.size() + 1) : path;
}

// Every library's global definitions: symbol -> the libraries that define it;
// with the outside libraries' exports when asked.
std::map<std::string, std::vector<const Library*>> Definitions(const Build& build, bool outside = false) {
    std::map<std::string, std::vector<const Library*>> defs;
    std::vector<const Library*> libs;
    for (const Library& lib : build.libs) libs.push_back(&lib);
    if (outside)
        for (const Library& lib : build.outside) libs.push_back(&lib);
    for (const Library* lib : libs)
        for (const Object& o : lib->objects)
            for (const Symbol& s : o.symbols)
                if (Strong(s.kind)) {
                    auto& in = defs[s.name];
                    if (std::find(in.begin(), in.end(), lib) == in.end()) in.push_back(lib);
                }
    return defs;
}

// What a library uses of the others: its undefined symbols that none of its
// own objects defines.
std::set<std::string> Undefined(const Library& lib) {
    std::set<std::string> defined, undefined;
    for (const Object& o : lib.objects)
        for (const Symbol& s : o.symbols) (Defined(s.kind) ? defined : undefined).insert(s.name);
    for (const std::string& name : defined) undefined.erase(name);
    return undefined;
}

void CheckLayers(const Build& build, const Tiers& tiers, Findings& out) {
    std::map<std::string, std::vector<const Library*>> owners;
    for (const Library& lib : build.libs)
        for (const std::string& source : lib.sources) owners[source].push_back(&lib);
    const std::string repo = build.src.substr(0, build.src.rfind('/') + 1);
    const auto defs = Definitions(build, true);
    for (const Library& lib : build.outside)
        if (lib.tier.empty()) out.insert("layers: " + lib.name + " (outside src/) is in no tier of tiers.txt");
    for (const Library& lib : build.libs) {
        if (lib.tier.empty()) {
            out.insert("layers: " + lib.name + " (src/" + lib.folder + ") is in no tier of tiers.txt");
            continue;
        }
        for (const Object& o : lib.objects) {
            for (const std::string& path : o.reads) {
                if (path.starts_with(build.buildDir + '/')) continue;
                if (FolderOf(build, path).empty()) {
                    if (path.starts_with(repo))
                        out.insert("layers: " + lib.name + " reads " + path.substr(repo.size()) + ", outside src/");
                    continue;
                }
                auto it = owners.find(path);
                if (it == owners.end())
                    out.insert("layers: src/" + Relative(build, path) + " is listed by no library (" + lib.name
                               + " reads it)");
                else
                    for (const Library* owner : it->second)
                        if (!tiers.MaySee(lib, *owner))
                            out.insert("layers: " + lib.name + " includes " + Relative(build, path) + " of "
                                       + owner->name);
            }
        }
        for (const std::string& link : lib.links)
            if (const Library* to = build.Find(link); to && !tiers.MaySee(lib, *to))
                out.insert("layers: " + lib.name + " links " + to->name);
        std::map<const Library*, std::string> uses;  // one symbol named for each library used
        for (const std::string& name : Undefined(lib))
            if (auto it = defs.find(name); it != defs.end())
                for (const Library* to : it->second)
                    if (!tiers.MaySee(lib, *to)) uses.try_emplace(to, name);
        for (const auto& [to, name] : uses)
            out.insert("layers: " + lib.name + " uses " + Demangle(name) + " of " + to->name);
    }
}

// A seam installer by its name: Install, Install<Word>, Attach, Attach<Word>,
// Set<...>Seam, SetPort, SetSenders.
bool Installer(const std::string& demangled) {
    std::string name = demangled.substr(0, demangled.find('('));
    if (const size_t at = name.rfind("::"); at != std::string::npos) name.erase(0, at + 2);
    name = name.substr(0, name.find('<'));
    auto word = [&](const std::string& head) {
        return name.starts_with(head)
               && (name.size() == head.size() || std::isupper(static_cast<unsigned char>(name[head.size()]))
                   || std::isdigit(static_cast<unsigned char>(name[head.size()])) || name[head.size()] == '_');
    };
    return word("Install") || word("Attach") || name == "SetPort" || name == "SetSenders"
           || (name.starts_with("Set") && name.ends_with("Seam"));
}

struct Allowed {
    std::string library, reason;
    int line = 0;
    bool used = false;
};

std::map<std::string, Allowed> ReadAllowList(const std::string& file, Findings& out) {
    std::map<std::string, Allowed> allowed;
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (Trim(line).empty() || Trim(line)[0] == '#') continue;
        const std::vector<std::string> f = Split(line, '|');
        const std::string where = "ownership: allow list line " + std::to_string(number);
        if (f.size() != 3 || Trim(f[2]).empty())
            out.insert(where + ": not `library | symbol | reason`: " + line);
        else if (!allowed.try_emplace(Trim(f[1]), Allowed{Trim(f[0]), Trim(f[2]), number}).second)
            out.insert(where + ": listed twice: " + Trim(f[1]));
    }
    return allowed;
}

void CheckOwnership(const Build& build, const Tiers& tiers, const std::string& allowFile, Findings& out) {
    std::set<std::string> ours;  // the scopes the libraries define
    for (const auto& [name, libs] : Definitions(build)) ours.insert(std::string(OuterName(name).name));
    auto foreign = [&](const std::string& name) {  // the compiler's, the standard library's and Qt's
        if (!name.starts_with("_Z")) return name.starts_with("__") || name.starts_with('.') || name.starts_with("DW.ref.");
        const std::string outer(OuterName(name).name);
        return outer == "std" || outer.starts_with("__")
               || ((outer.starts_with('Q') || outer.starts_with('q')) && !ours.count(outer));
    };
    std::map<std::string, std::set<std::string>> writable;  // symbol -> libraries
    std::map<std::string, const Library*> writableDefs;
    for (const Library& lib : build.libs)
        for (const Object& o : lib.objects)
            for (const Symbol& s : o.symbols) {
                if (!s.writable || foreign(s.name)) continue;
                if (s.kind != 'b' && s.kind != 'd') writableDefs.try_emplace(s.name, &lib);
                if (lib.tier != tiers.root)
                    writable[s.name.starts_with("_ZGV") ? "_Z" + s.name.substr(4) : s.name].insert(lib.name);
            }
    auto allowed = ReadAllowList(allowFile, out);
    for (const auto& [name, libs] : writable) {
        const std::string shown = Demangle(name);
        auto it = allowed.find(shown);
        if (it != allowed.end() && libs.count(it->second.library)) {
            it->second.used = true;
            continue;
        }
        std::string where;
        for (const std::string& lib : libs) where += (where.empty() ? "" : ", ") + lib;
        out.insert("ownership: " + where + ": writable " + shown);
    }
    for (const auto& [name, entry] : allowed)
        if (!entry.used)
            out.insert("ownership: allow list line " + std::to_string(entry.line) + ": no writable " + name + " in "
                       + entry.library);
    const auto defs = Definitions(build);
    for (const Library& lib : build.libs)
        for (const std::string& name : Undefined(lib)) {
            if (auto it = writableDefs.find(name); it != writableDefs.end() && it->second != &lib)
                out.insert("ownership: " + lib.name + " uses " + Demangle(name) + ", a writable object of "
                           + it->second->name + " (an extern seam)");
            auto def = defs.find(name);
            if (lib.tier == tiers.root || def == defs.end() || !Installer(Demangle(name))) continue;
            for (const Library* to : def->second)
                out.insert("ownership: " + lib.name + " calls " + Demangle(name) + " of " + to->name
                           + ", a seam installer, outside the composition root");
        }
}

// Strong definitions place a namespace in a folder. Inline code (weak
// symbols) is emitted by every object that uses it; the file that defines it
// is among the files each of those objects read, so when none of those common
// files lies in the namespace's folder, the code is defined outside it. An
// inline function the optimiser inlines everywhere leaves no symbol and
// passes unseen.
void CheckNamespaces(const Build& build, Findings& out) {
    std::map<std::string, std::map<std::string, std::string>> folders;  // scope -> folder -> a symbol
    std::map<std::string, std::vector<const Object*>> emitters;          // weak symbol -> objects
    auto scope = [](const std::string& name) {
        const Outer outer = OuterName(name);
        const bool skip = !outer.nested || outer.name == "std" || outer.name.starts_with("_");
        return skip ? std::string() : std::string(outer.name);
    };
    for (const Library& lib : build.libs)
        for (const Object& o : lib.objects)
            for (const Symbol& s : o.symbols) {
                if (scope(s.name).empty()) continue;
                if (Strong(s.kind)) {
                    auto [it, added] = folders[scope(s.name)].try_emplace(lib.folder, s.name);
                    if (!added && s.name < it->second) it->second = s.name;  // the same example every run
                }
                if (Weak(s.kind)) emitters[s.name].push_back(&o);
            }
    for (const auto& [name, in] : folders) {
        if (in.size() < 2) continue;
        std::string where;
        for (const auto& [folder, example] : in) where += (where.empty() ? "" : ", ") + folder + " (" + Demangle(example) + ")";
        out.insert("namespaces: " + name + " is defined in " + where);
    }
    for (const auto& [name, objects] : emitters) {
        auto home = folders.find(scope(name));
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
            out.insert("namespaces: " + Demangle(name) + ", inline code of " + scope(name) + " (src/" + folder
                       + "), is defined outside src/" + folder + ": in one of " + outside);
    }
}

void CheckSizes(const Build& build, Findings& out) {
    std::set<std::string> files;
    for (const Library& lib : build.libs) files.insert(lib.sources.begin(), lib.sources.end());
    for (const std::string& path : files)
        if (path.starts_with(build.src + '/'))
            for (std::string& f : SizeFindings(path, "src/" + Relative(build, path))) out.insert(std::move(f));
}

void CheckProgramType(const Build& build, Findings& out) {
    std::set<std::string> headers;
    for (const Library& lib : build.libs)
        for (const std::string& path : lib.sources)
            if (path.starts_with(build.src + '/') && path.ends_with(".h")) headers.insert(path);
    for (const std::string& path : headers) {
        const std::string shown = "src/" + Relative(build, path);
        if (shown == "src/model/QOR_PROGRAM.h" || shown.ends_with("/OldNames.h")) continue;
        for (std::string& f : ProgramTypeFindings(path, shown)) out.insert(std::move(f));
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> opt{{"--nm", "nm"}, {"--ninja", "ninja"}};
    const std::string check = argc > 1 ? argv[1] : "";
    for (int i = 2; i + 1 < argc; i += 2) opt[argv[i]] = argv[i + 1];
    if ((check != "layers" && check != "ownership" && check != "namespaces" && check != "sizes"
         && check != "programtype")
        || !opt.count("--facts")
        || !opt.count("--build") || !opt.count("--src") || !opt.count("--tiers")
        || (check == "ownership" && !opt.count("--allow"))) {
        std::cerr << "usage: archcheck layers|ownership|namespaces|sizes|programtype --facts <file> --build <dir> --src <dir>"
                     " --tiers <file> [--allow <file>] [--nm <nm>] [--ninja <ninja>]\n";
        return 2;
    }
    try {
        Build build = ReadBuild(opt["--facts"], opt["--src"], opt["--build"], opt["--ninja"], opt["--nm"]);
        const Tiers tiers = ReadTiers(opt["--tiers"]);
        for (auto* list : {&build.libs, &build.outside})
            for (Library& lib : *list) lib.tier = tiers.TierOf(lib);
        Findings findings;
        if (check == "layers") CheckLayers(build, tiers, findings);
        if (check == "ownership") CheckOwnership(build, tiers, opt["--allow"], findings);
        if (check == "namespaces") CheckNamespaces(build, findings);
        if (check == "sizes") CheckSizes(build, findings);
        if (check == "programtype") CheckProgramType(build, findings);
        for (const std::string& f : findings) std::cout << f << '\n';
        if (!findings.empty()) return 1;
        std::cout << check << ": nothing found in " << build.libs.size() << " libraries\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << check << ": " << e.what() << '\n';
        return 2;
    }
}
