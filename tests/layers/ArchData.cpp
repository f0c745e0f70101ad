/*
 * Turns text files about a build into the data that checks on library dependencies work with.
 * MakeBuild is the main way in: it calls ReadFacts for the libraries and their objects, then adds
 * to each object the files it read and its symbols from a Reading. Both sides meet by path, so the
 * paths used as keys must have the form Canonical gives. ReadTiers loads a separate table: TierOf
 * looks up a library's tier there, and MaySee answers from the tiers already stored in the two
 * libraries. OuterName and Demangle work on single symbol names.
 */
#include "ArchData.h"

#include <cxxabi.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace fs = std::filesystem;

namespace Arch {

// Keeps empty parts, so a field's place never shifts: "a||b" gives "a", "" and "b". An empty text
// gives one empty part, so the result is never empty itself.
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

// The carriage return is among the blanks, so lines of a file with Windows line ends read the
// same. A text of blanks alone gives an empty string.
std::string Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(" \t\r") - first + 1));
}

// The returned reference stays good for the whole run, since entries of a std::map don't move when
// others are added. The cache has no lock, so calls belong on one thread.
const std::string& Canonical(const std::string& path, const std::string& base) {
    static std::map<std::string, std::string> cache;  // this run's paths, resolved once each
    // The newline keeps the two halves of the key apart: without it, different pairs of base and
    // path could join to the same text.
    auto [it, added] = cache.try_emplace(base + '\n' + path);
    if (added) {
        std::error_code error;
        const fs::path full = fs::path(path).is_absolute() ? fs::path(path) : fs::path(base) / path;
        it->second = fs::weakly_canonical(full, error).string();
        // On an error weakly_canonical returns an empty path. The fallback tidies the path as text
        // only, without following links.
        if (error) it->second = full.lexically_normal().string();
    }
    return it->second;
}

// The kinds are the letters nm prints. strchr also finds the zero that ends its string, so a kind
// of 0 has to be ruled out first.
bool Strong(char kind) { return kind != 0 && std::strchr("TDBRGSC", kind) != nullptr; }
bool Weak(char kind) { return kind == 'W' || kind == 'V' || kind == 'u'; }
// U is an undefined symbol, w and v are weak ones without a definition. Case matters: W and V do
// have one.
bool Defined(char kind) { return kind != 'U' && kind != 'w' && kind != 'v'; }

namespace {

// An outside library's own headers: its include folders that no other
// outside library also names (Qt Gui's QtGui folder, not Qt's common one).
void OwnHeaderDirs(std::vector<Library>& outside) {
    // Counts the libraries that name each folder; the set makes a folder listed twice by one
    // library count once. Nothing can be erased until the count is complete.
    std::map<std::string, int> named;
    for (const Library& lib : outside)
        for (const std::string& dir : std::set<std::string>(lib.headerDirs.begin(), lib.headerDirs.end())) ++named[dir];
    for (Library& lib : outside)
        std::erase_if(lib.headerDirs, [&](const std::string& dir) { return named[dir] > 1; });
}

}  // namespace

// Reads one fact a line, tab-separated: kind, library, value. Order matters, since a library's
// facts must follow its own "lib" or "outside" line before the next library of that sort begins.
Build ReadFacts(const std::string& facts, const std::string& buildDir) {
    Build build;
    build.buildDir = Canonical(buildDir, ".");
    std::ifstream in(facts);
    if (!in) throw std::runtime_error("cannot read " + facts);
    for (std::string line; std::getline(in, line);) {
        const std::vector<std::string> f = Split(line, '\t');
        // A fact without a value is passed over, so an empty setting needs no special case below.
        if (f.size() < 3 || f[2].empty()) continue;
        if (f[0] == "outside") {
            Library& lib = build.outside.emplace_back();
            lib.name = f[1], lib.archive = Canonical(f[2], build.buildDir);
        } else if (f[0] == "headers" && !build.outside.empty() && build.outside.back().name == f[1]) {
            build.outside.back().headerDirs.push_back(Canonical(f[2], build.buildDir));
        } else if (f[0] == "config") {
            build.type = f[2];
        } else if (f[0] == "alias") {
            build.aliases[f[1]] = f[2];
        } else if (f[0] == "lib" && f.size() >= 5) {
            Library& lib = build.libs.emplace_back();
            lib.name = f[1], lib.folder = f[2], lib.archive = f[3], lib.dir = f[4];
        } else {
            // Looked up again for every line, because adding a library can move the vector's
            // elements and leave an older pointer dangling.
            Library* lib = build.libs.empty() || build.libs.back().name != f[1] ? nullptr : &build.libs.back();
            if (!lib) throw std::runtime_error(facts + ": a fact before its library: " + line);
            // Sources are relative to the library's own folder, while objects and outside archives
            // are relative to the build folder.
            if (f[0] == "src") lib->sources.push_back(Canonical(f[2], lib->dir));
            if (f[0] == "link") lib->links.push_back(f[2]);
            if (f[0] == "pch") lib->pch = f[2];
            if (f[0] == "type") lib->module = f[2] == "MODULE_LIBRARY";
            if (f[0] == "obj") lib->objects.push_back(Object{Canonical(f[2], build.buildDir), {}, {}});
        }
    }
    // Has to wait for the last line: a folder is shared or not only in view of all outside
    // libraries.
    OwnHeaderDirs(build.outside);
    return build;
}

Build MakeBuild(const std::string& facts, const Reading& reading, const std::string& src) {
    Build build = ReadFacts(facts, reading.buildDir);
    build.src = Canonical(src, ".");
    // Missing dependency data stops the run. Taken as empty, it would make an object look as if it
    // depended on nothing.
    auto readOf = [&](const std::string& key) -> const std::vector<std::string>& {
        auto it = reading.reads.find(key);
        if (it == reading.reads.end())
            throw std::runtime_error("no dependency data for " + key + " (build with Ninja first)");
        return it->second;
    };
    for (Library& lib : build.libs) {
        if (!lib.pch.empty()) lib.pchReads = readOf(lib.pch);
        for (Object& o : lib.objects) {
            o.reads = readOf(o.path);
            // Unlike the files read, missing symbols are accepted and leave the object's list
            // empty.
            if (auto it = reading.symbols.find(o.path); it != reading.symbols.end()) o.symbols = it->second;
        }
        // Members of an archive are named by their object's file name: objects
        // of one name share what they read.
        for (auto a = lib.objects.begin(); a != lib.objects.end(); ++a)
            for (auto b = a + 1; b != lib.objects.end(); ++b)
                if (fs::path(a->path).filename() == fs::path(b->path).filename())
                    a->reads.insert(a->reads.end(), b->reads.begin(), b->reads.end());
    }
    for (Library& lib : build.outside) {
        auto it = reading.symbols.find(lib.archive);
        // An outside library becomes a single object that stands for its whole archive, with
        // symbols but no files read.
        lib.objects.push_back(Object{lib.archive, {}, it == reading.symbols.end() ? std::vector<Symbol>{} : it->second});
    }
    return build;
}

std::vector<ListRow> ReadList(const std::string& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file);
    std::vector<ListRow> rows;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Counted before the skip, so row.line is the line's number in the file, comments and
        // blank lines included.
        ++number;
        if (Trim(line).empty() || Trim(line)[0] == '#') continue;
        ListRow& row = rows.emplace_back();
        row.line = number;
        for (const std::string& field : Split(line, '|')) row.fields.push_back(Trim(field));
    }
    return rows;
}

const Library* Build::Find(std::string_view name) const {
    // Follows one alias, not a chain. It is applied to the name asked for and to each library's
    // name, so either may be the alias.
    const auto target = [this](const std::string& n) {
        auto it = aliases.find(n);
        return it == aliases.end() ? n : it->second;
    };
    const std::string named = target(std::string(name));
    for (const std::vector<Library>* list : {&libs, &outside})
        for (const Library& lib : *list)
            if (target(lib.name) == named) return &lib;
    // The library found lies inside this Build, so the pointer holds only while the lists stay
    // unchanged.
    return nullptr;
}

std::string Relative(const Build& build, const std::string& path) {
    // The added slash keeps a neighbour out: with src "/p/src", the path "/p/src2/a.h" is returned
    // whole.
    return path.starts_with(build.src + '/') ? path.substr(build.src.size() + 1) : path;
}

std::string FolderOf(const Build& build, std::string_view path) {
    if (!path.starts_with(build.src + '/')) return {};
    path.remove_prefix(build.src.size() + 1);
    // With src "/p/src", "/p/src/model/a.h" gives "model". A file directly in src gives its own
    // name, and a path outside it gives an empty string.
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
        // Several blanks in a row give empty parts, which are skipped. A member named in two rows
        // keeps the tier of the later one.
        for (const std::string& member : Split(Trim(f[1]), ' '))
            if (!member.empty()) tiers.of[member] = tier;
        for (const std::string& seen : Split(Trim(f[2]), ' '))
            if (!seen.empty()) tiers.sees[tier].push_back(seen);
        // The tier whose whole list is "*" is noted as the root.
        if (tiers.sees[tier] == std::vector<std::string>{"*"}) tiers.root = tier;
    }
    return tiers;
}

// A library is named as the editor names it (r12_arp_logic); a build whose
// libraries carry another first word (the planted worlds' clean_arp_logic,
// faulty_arp_logic) is read as if it were r12_.
std::string Tiers::TierOf(const Library& lib) const {
    // The exact name wins, then the name with its first word replaced, then the folder:
    // clean_arp_logic is tried as r12_arp_logic. An empty result means the table does not place
    // the library.
    auto it = of.find(lib.name);
    if (const size_t word = lib.name.find('_'); it == of.end() && word != std::string::npos)
        it = of.find("r12" + lib.name.substr(word));
    if (it == of.end()) it = of.find(lib.folder);
    return it == of.end() ? std::string() : it->second;
}

bool Tiers::MaySee(const Library& from, const Library& to) const {
    // Compares addresses, so both libraries must come from the same Build; a copy would not count
    // as the same one.
    if (&from == &to) return true;
    auto it = sees.find(from.tier);
    // A tier without a row sees nothing, and a listed tier sees its own members only if its row
    // says so.
    if (it == sees.end()) return false;
    for (const std::string& seen : it->second) {
        if (seen == "*" || seen == to.tier) return true;
        // "own:x" opens tier x only within the same folder.
        if (seen == "own:" + to.tier && from.folder == to.folder) return true;
    }
    return false;
}

// Finds the outermost name in a symbol mangled by the Itanium rules: "_ZN4Arch4Trim..." gives
// "Arch" with nested set, "_Z5hellov" gives "hello" without. A name that doesn't start with _Z
// gives an empty result.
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
        // A virtual thunk has two offsets: in "Tv0_n24_N..." the second underscore ends them, and
        // the target starts at N.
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
    // In this place an S begins one of the short forms for std, such as St or Ss, which carry no
    // length to read.
    if (m.starts_with('S')) {
        outer.name = "std";
        return outer;
    }
    // Names are written as length and text: "4Arch4Trim" gives length 4 and, from there, "Arch".
    size_t i = 0, length = 0;
    while (i < m.size() && std::isdigit(static_cast<unsigned char>(m[i]))) length = length * 10 + (m[i++] - '0');
    // No digits means an operator or the like, and a length past the end means a cut name; both
    // give an empty result.
    if (i == 0 || i + length > m.size()) return {};
    outer.name = m.substr(i, length);
    return outer;
}

std::string Demangle(const std::string& mangled) {
    int status = 0;
    // The demangler allocates its text with malloc, hence free as the deleter. If it fails, the
    // caller gets the name back unchanged.
    std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && text ? std::string(text.get()) : mangled;
}

}  // namespace Arch
