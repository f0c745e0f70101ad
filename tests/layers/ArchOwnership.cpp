// The ownership check: no writable data object (in a section its object's
// header marks writable, whatever its name: .data, .bss, thread-local, one a
// source names; guard variables count as their object) and no definition declared weak (a
// default another library replaces at link time) in the libraries below the
// composition root but those the allow list names with a reason; no library
// uses another's writable object (an extern seam); no library below the root
// calls another's seam installer. The objects of the compiler, the standard
// library and Qt are not ours: Qt's are those whose scope Qt's own libraries
// export symbols of, whatever their first letter, and those its headers make
// under C names of its own (qt_version_tag_use, a constant in a section of
// Qt's naming that the loader writes).
#include <algorithm>
#include <cctype>

#include "ArchData.h"

namespace Arch {
namespace {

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

// The scopes that are not ours: those the outside libraries (Qt's) export
// symbols of and no library of ours defines.
std::set<std::string> ForeignScopes(const Build& build) {
    std::set<std::string> ours, foreign;
    for (const auto& [name, libs] : Definitions(build, false)) ours.insert(std::string(OuterName(name).name));
    for (const Library& lib : build.outside)
        for (const Object& o : lib.objects)
            for (const Symbol& s : o.symbols)
                if (const std::string outer(OuterName(s.name).name); !outer.empty() && !ours.count(outer))
                    foreign.insert(outer);
    return foreign;
}

struct Allowed {
    std::string library, reason;
    int line = 0;
    bool used = false;
};

std::map<std::string, Allowed> ReadAllowList(const std::string& file, Findings& out) {
    std::map<std::string, Allowed> allowed;
    for (const ListRow& row : ReadList(file)) {
        const std::string where = "ownership: allow list line " + std::to_string(row.line);
        if (row.fields.size() != 3 || row.fields[2].empty()) {
            std::string text;
            for (const std::string& f : row.fields) text += (text.empty() ? "" : " | ") + f;
            out.insert(where + ": not `library | symbol | reason`: " + text);
        } else if (!allowed.try_emplace(row.fields[1], Allowed{row.fields[0], row.fields[2], row.line}).second) {
            out.insert(where + ": listed twice: " + row.fields[1]);
        }
    }
    return allowed;
}

// The writable objects (and the weak definitions) of the libraries below the
// root: symbol -> what it is -> libraries.
using Held = std::map<std::string, std::pair<std::string, std::set<std::string>>>;

void ListHeld(const Build& build, const Tiers& tiers, Held& held, std::map<std::string, const Library*>& writableDefs) {
    const std::set<std::string> foreign = ForeignScopes(build);
    auto isForeign = [&](const std::string& name) {  // the compiler's, the standard library's and Qt's
        if (!name.starts_with("_Z"))
            return name.starts_with("__") || name.starts_with('.') || name.starts_with("DW.ref.") || name.starts_with("qt_");
        const std::string outer(OuterName(name).name);
        return outer == "std" || outer.starts_with("__") || foreign.count(outer);
    };
    for (const Library& lib : build.libs)
        for (const Object& o : lib.objects)
            for (const Symbol& s : o.symbols) {
                if (!(s.writable || s.replaceable) || isForeign(s.name)) continue;
                if (s.writable && s.kind != 'b' && s.kind != 'd') writableDefs.try_emplace(s.name, &lib);
                if (lib.tier == tiers.root) continue;
                auto& entry = held[s.name.starts_with("_ZGV") ? "_Z" + s.name.substr(4) : s.name];
                entry.first = s.replaceable ? "weak" : "writable";
                entry.second.insert(lib.name);
            }
}

}  // namespace

void CheckOwnership(const Build& build, const Tiers& tiers, const std::string& allowFile, Findings& out) {
    Held held;
    std::map<std::string, const Library*> writableDefs;
    ListHeld(build, tiers, held, writableDefs);
    auto allowed = ReadAllowList(allowFile, out);
    for (const auto& [name, what] : held) {
        const std::string shown = Demangle(name);
        auto it = allowed.find(shown);
        if (it != allowed.end() && what.second.count(it->second.library)) {
            it->second.used = true;
            continue;
        }
        std::string where;
        for (const std::string& lib : what.second) where += (where.empty() ? "" : ", ") + lib;
        out.insert("ownership: " + where + ": " + what.first + " " + shown
                   + (what.first == "weak" ? " (a default another definition replaces at link time)" : ""));
    }
    for (const auto& [name, entry] : allowed)
        if (!entry.used)
            out.insert("ownership: allow list line " + std::to_string(entry.line) + ": no writable or weak " + name
                       + " in " + entry.library);
    const auto defs = Definitions(build, false);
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

}  // namespace Arch
