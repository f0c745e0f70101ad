#pragma once
// What the architecture checks read: the libraries as the build generated
// them (r12_arch_facts), the tiers, the headers each object read (ninja's
// dependency log) and the archives' symbol tables (nm).
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Arch {

struct Symbol {
    std::string name;  // mangled
    char kind = 0;     // nm's letter: T D B R strong, W V u weak, U undefined, lower case local
    bool writable = false;  // a data object in .data, .bss or thread-local storage
};

// One object file of a library: its path, the files it read and its symbols.
struct Object {
    std::string path;
    std::vector<std::string> reads;  // canonical paths
    std::vector<Symbol> symbols;
};

struct Library {
    std::string name, folder, archive, dir, tier;
    std::vector<std::string> sources;  // canonical paths
    std::vector<std::string> links;
    std::vector<Object> objects;
};

// Who may see whom: tiers.txt, one row per tier, `tier | members | sees`.
struct Tiers {
    std::map<std::string, std::string> of;  // folder or library -> tier
    std::map<std::string, std::vector<std::string>> sees;
    std::string root;  // the tier that sees everything: the composition root

    std::string TierOf(const Library& lib) const;
    bool MaySee(const Library& from, const Library& to) const;
};

struct Build {
    std::vector<Library> libs;
    // Shared libraries outside src/ (Qt Gui, Qt Widgets): a name, the file as
    // archive and one object holding the symbols it exports.
    std::vector<Library> outside;
    std::string src;  // canonical src folder
    std::string buildDir;

    const Library* Find(std::string_view name) const;  // of libs and outside
};

// Throws std::runtime_error on anything it cannot read.
Build ReadBuild(const std::string& facts, const std::string& src, const std::string& buildDir,
                const std::string& ninja, const std::string& nm);
Tiers ReadTiers(const std::string& file);

// The first name of a mangled symbol's scope ("Model" for Model::Twice(int)
// and for a guard or local static of a Model function), and whether the
// symbol is nested in it (a global function's name is no scope).
struct Outer {
    std::string_view name;
    bool nested = false;
};
Outer OuterName(std::string_view mangled);
std::string Demangle(const std::string& mangled);

// The folder under src of a canonical path ("" outside src).
std::string FolderOf(const Build& build, std::string_view path);

// The sizes check's findings for one file (path as read, shown as named).
std::vector<std::string> SizeFindings(const std::string& path, const std::string& shown);
// The program-type check's findings for one header (path as read, shown as
// named).
std::vector<std::string> ProgramTypeFindings(const std::string& path, const std::string& shown);

std::vector<std::string> Split(std::string_view text, char sep);
std::string Trim(std::string_view text);

}  // namespace Arch
