#include "ArchData.h"

#include <cxxabi.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace fs = std::filesystem;

namespace Arch {

std::vector<std::string> Split(std::string_view text, char sep) {
    std::vector<std::string> parts;
    size_t from = 0;
    while (true) {
        const size_t at = text.find(sep, from);
        parts.emplace_back(text.substr(from, at == std::string_view::npos ? at : at - from));
        if (at == std::string_view::npos) return parts;
        from = at + 1;
    }
}

std::string Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(" \t\r") - first + 1));
}

namespace {

std::string Quote(const std::string& arg) {
    std::string quoted = "'";
    for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The whole standard output of a command; throws when it fails.
std::string Run(const std::string& command) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) throw std::runtime_error("cannot run " + command);
    std::string out;
    char buffer[65536];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe.get())) out.append(buffer, n);
    if (pclose(pipe.release()) != 0) throw std::runtime_error("failed: " + command);
    return out;
}

// Canonical paths (symbolic links and .. resolved), relative ones taken from
// base; a path read many times is resolved once.
class Canon {
public:
    const std::string& operator()(const std::string& path, const std::string& base) {
        auto [it, added] = cache_.try_emplace(base + '\n' + path);
        if (added) {
            std::error_code error;
            const fs::path full = fs::path(path).is_absolute() ? fs::path(path) : fs::path(base) / path;
            it->second = fs::weakly_canonical(full, error).string();
            if (error) it->second = full.lexically_normal().string();
        }
        return it->second;
    }

private:
    std::map<std::string, std::string> cache_;
};

// ninja -t deps: "<object>: #deps N, ..." and then one indented line a file.
std::map<std::string, std::vector<std::string>> ReadDeps(const std::string& ninja,
                                                        const std::string& buildDir, Canon& canon) {
    std::map<std::string, std::vector<std::string>> deps;
    std::vector<std::string>* current = nullptr;
    std::string log;
    try {
        log = Run(Quote(ninja) + " -C " + Quote(buildDir) + " -t deps");
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(std::string(e.what()) + " (the checks read the dependency log of a Ninja build)");
    }
    for (const std::string& line : Split(log, '\n')) {
        if (line.empty()) continue;
        if (line[0] != ' ') {
            current = &deps[canon(line.substr(0, line.find(": #deps")), buildDir)];
        } else if (current) {
            current->push_back(canon(Trim(line), buildDir));
        }
    }
    return deps;
}

// nm -f sysv: "Symbols from <archive>[<member>]:" and then one line a symbol,
// name|value|class|type|size|line|section.
void ReadSymbols(Build& build, const std::string& nm, Canon& canon) {
    std::string command = Quote(nm) + " -f sysv";
    std::map<std::string, Library*> byArchive;
    for (Library& lib : build.libs) {
        if (!fs::exists(lib.archive)) throw std::runtime_error(lib.name + " is not built (" + lib.archive + ")");
        command += " " + Quote(lib.archive);
        byArchive[canon(lib.archive, build.buildDir)] = &lib;
    }
    // Members of an archive are named by their object's file name: objects of
    // one name share what they read.
    for (Library& lib : build.libs)
        for (auto a = lib.objects.begin(); a != lib.objects.end(); ++a)
            for (auto b = a + 1; b != lib.objects.end(); ++b)
                if (fs::path(a->path).filename() == fs::path(b->path).filename())
                    a->reads.insert(a->reads.end(), b->reads.begin(), b->reads.end());
    Object* member = nullptr;
    for (const std::string& line : Split(Run(command + " 2>/dev/null"), '\n')) {
        if (line.starts_with("Symbols from ")) {
            const size_t open = line.rfind('[');
            const std::string archive = line.substr(13, open - 13);
            const std::string name = line.substr(open + 1, line.rfind(']') - open - 1);
            Library* lib = byArchive.at(canon(archive, build.buildDir));
            auto it = std::find_if(lib->objects.begin(), lib->objects.end(), [&](const Object& o) {
                return fs::path(o.path).filename() == name;
            });
            if (it == lib->objects.end()) throw std::runtime_error(lib->name + ": no object " + name);
            member = &*it;
            continue;
        }
        const std::vector<std::string> f = Split(line, '|');
        if (!member || f.size() < 7 || Trim(f[0]).empty() || Trim(f[2]).size() != 1) continue;
        Symbol s{Trim(f[0]), Trim(f[2])[0]};
        const std::string type = Trim(f[3]), section = Trim(f[6]);
        s.writable = (type == "OBJECT" || type == "TLS") && !section.starts_with(".data.rel.ro")
                     && (section.starts_with(".data") || section.starts_with(".bss")
                         || section.starts_with(".tdata") || section.starts_with(".tbss") || section == "*COM*");
        member->symbols.push_back(std::move(s));
    }
}

// nm -D --defined-only -f sysv: "Symbols from <file>:" and then one line a
// symbol, its name followed by @version or @@version.
void ReadExports(Build& build, const std::string& nm, Canon& canon) {
    if (build.outside.empty()) return;
    std::string command = Quote(nm) + " -D --defined-only -f sysv";
    std::map<std::string, Library*> byFile;
    for (Library& lib : build.outside) {
        if (!fs::exists(lib.archive)) throw std::runtime_error(lib.name + ": no " + lib.archive);
        command += " " + Quote(lib.archive);
        byFile[canon(lib.archive, build.buildDir)] = &lib;
        lib.objects.push_back(Object{lib.archive, {}, {}});
    }
    Object* exports = nullptr;
    for (const std::string& line : Split(Run(command + " 2>/dev/null"), '\n')) {
        if (line.starts_with("Symbols from ")) {
            Library* lib = byFile.at(canon(line.substr(13, line.rfind(':') - 13), build.buildDir));
            exports = &lib->objects.front();
            continue;
        }
        const std::vector<std::string> f = Split(line, '|');
        if (!exports || f.size() < 7 || Trim(f[2]).size() != 1) continue;
        const std::string name = Trim(f[0]).substr(0, Trim(f[0]).find('@'));
        if (!name.empty()) exports->symbols.push_back(Symbol{name, Trim(f[2])[0]});
    }
}

}  // namespace

const Library* Build::Find(std::string_view name) const {
    for (const std::vector<Library>* list : {&libs, &outside})
        for (const Library& lib : *list)
            if (lib.name == name) return &lib;
    return nullptr;
}

Build ReadBuild(const std::string& facts, const std::string& src, const std::string& buildDir,
                const std::string& ninja, const std::string& nm) {
    Canon canon;
    Build build;
    build.src = canon(src, ".");
    build.buildDir = canon(buildDir, ".");
    std::ifstream in(facts);
    if (!in) throw std::runtime_error("cannot read " + facts);
    const auto deps = ReadDeps(ninja, build.buildDir, canon);
    for (std::string line; std::getline(in, line);) {
        const std::vector<std::string> f = Split(line, '\t');
        if (f.size() < 3 || f[2].empty()) continue;
        if (f[0] == "outside") {
            Library& lib = build.outside.emplace_back();
            lib.name = f[1], lib.archive = f[2];
            continue;
        }
        if (f[0] == "lib" && f.size() >= 5) {
            Library& lib = build.libs.emplace_back();
            lib.name = f[1], lib.folder = f[2], lib.archive = f[3], lib.dir = f[4];
            continue;
        }
        Library* lib = build.libs.empty() || build.libs.back().name != f[1] ? nullptr : &build.libs.back();
        if (!lib) throw std::runtime_error(facts + ": a fact before its library: " + line);
        if (f[0] == "src") lib->sources.push_back(canon(f[2], lib->dir));
        if (f[0] == "link") lib->links.push_back(f[2]);
        if (f[0] != "obj") continue;
        const std::string path = canon(f[2], build.buildDir);
        auto read = deps.find(path);
        if (read == deps.end())
            throw std::runtime_error("no dependency data for " + path + " (build with Ninja first)");
        lib->objects.push_back(Object{path, read->second, {}});
    }
    ReadSymbols(build, nm, canon);
    ReadExports(build, nm, canon);
    return build;
}

std::string FolderOf(const Build& build, std::string_view path) {
    if (!path.starts_with(build.src + '/')) return {};
    path.remove_prefix(build.src.size() + 1);
    return std::string(path.substr(0, path.find('/')));
}

Tiers ReadTiers(const std::string& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file);
    Tiers tiers;
    for (std::string line; std::getline(in, line);) {
        if (Trim(line).empty() || Trim(line)[0] == '#') continue;
        const std::vector<std::string> f = Split(line, '|');
        if (f.size() != 3) throw std::runtime_error(file + ": not `tier | members | sees`: " + line);
        const std::string tier = Trim(f[0]);
        for (const std::string& member : Split(Trim(f[1]), ' '))
            if (!member.empty()) tiers.of[member] = tier;
        for (const std::string& seen : Split(Trim(f[2]), ' '))
            if (!seen.empty()) tiers.sees[tier].push_back(seen);
        if (tiers.sees[tier] == std::vector<std::string>{"*"}) tiers.root = tier;
    }
    return tiers;
}

// A library is named as the editor names it (r12_arp_logic); a build whose
// libraries carry another first word (the planted worlds' clean_arp_logic,
// faulty_arp_logic) is read as if it were r12_.
std::string Tiers::TierOf(const Library& lib) const {
    auto it = of.find(lib.name);
    if (const size_t word = lib.name.find('_'); it == of.end() && word != std::string::npos)
        it = of.find("r12" + lib.name.substr(word));
    if (it == of.end()) it = of.find(lib.folder);
    return it == of.end() ? std::string() : it->second;
}

bool Tiers::MaySee(const Library& from, const Library& to) const {
    if (&from == &to) return true;
    auto it = sees.find(from.tier);
    if (it == sees.end()) return false;
    for (const std::string& seen : it->second) {
        if (seen == "*" || seen == to.tier) return true;
        if (seen == "own:" + to.tier && from.folder == to.folder) return true;
    }
    return false;
}

Outer OuterName(std::string_view m) {
    if (!m.starts_with("_Z")) return {};
    m.remove_prefix(2);
    for (std::string_view special : {"GV", "GR", "TV", "TI", "TS", "TT", "TH", "TW"}) {
        if (m.starts_with(special)) {
            m.remove_prefix(2);
            break;
        }
    }
    if (m.starts_with("Th") || m.starts_with("Tv")) {  // thunks: one or two offsets, then the target
        size_t end = m.find('_');
        if (m[1] == 'v' && end != std::string_view::npos) end = m.find('_', end + 1);
        if (end == std::string_view::npos) return {};
        m.remove_prefix(end + 1);
    }
    if (m.starts_with('Z')) m.remove_prefix(1);  // a local entity: the enclosing function's scope
    if (m.starts_with('L')) m.remove_prefix(1);
    Outer outer;
    if (m.starts_with('N')) {
        outer.nested = true;
        m.remove_prefix(1);
        while (!m.empty() && std::strchr("rVKRO", m[0])) m.remove_prefix(1);
    }
    if (m.starts_with('S')) {
        outer.name = "std";
        return outer;
    }
    size_t i = 0, length = 0;
    while (i < m.size() && std::isdigit(static_cast<unsigned char>(m[i]))) length = length * 10 + (m[i++] - '0');
    if (i == 0 || i + length > m.size()) return {};
    outer.name = m.substr(i, length);
    return outer;
}

std::string Demangle(const std::string& mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && text ? std::string(text.get()) : mangled;
}

}  // namespace Arch
