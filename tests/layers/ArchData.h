#pragma once
// What the architecture checks read: the libraries as the build generated
// them (r12_arch_facts), the tiers, one reading of the build per build folder
// (ArchRead.cpp: ninja's dependency log and the symbol tables) and the text
// of the sources (ArchText.cpp).
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Arch {

using Findings = std::set<std::string>;

struct Symbol {
    std::string name;  // mangled
    char kind = 0;     // nm's letter: T D B R strong, W V u weak, U undefined, lower case local
    bool writable = false;     // a data object in a section its program may write (by the section's flags)
    bool replaceable = false;  // declared weak (a default another definition replaces), not inline code's copy
};

// One object file of a library: its path, the files it read and its symbols.
struct Object {
    std::string path;
    std::vector<std::string> reads;  // canonical paths
    std::vector<Symbol> symbols;
};

struct Library {
    std::string name, folder, archive, dir, tier;
    // A module loaded at run time (the platform's MIDI): its file is no
    // archive, and the symbols read are those of its own objects.
    bool module = false;
    std::vector<std::string> sources;  // canonical paths
    std::vector<std::string> links;
    std::vector<Object> objects;
    // The precompiled header its objects are compiled with and the files it
    // read, which ninja's log does not name for the objects themselves.
    std::string pch;
    std::vector<std::string> pchReads;
    // Outside libraries: the folders of their own headers.
    std::vector<std::string> headerDirs;
};

// Who may see whom: tiers.txt, one row per tier, `tier | members | sees`.
struct Tiers {
    std::map<std::string, std::string> of;  // folder or library -> tier
    std::map<std::string, std::vector<std::string>> sees;
    std::string root;  // the tier that sees everything: the composition root

    std::string TierOf(const Library& lib) const;
    bool MaySee(const Library& from, const Library& to) const;
};

// One reading of a build folder, shared by every check and every world built
// there: what each object read and the symbols of each object and outside
// library, with the sizes and times of the files it was read from.
struct Reading {
    std::string buildDir;                                      // canonical
    std::vector<std::string> facts;                            // the facts files it covers
    std::vector<std::string> stamp;                            // "path\tsize\ttime" of every file read
    std::map<std::string, std::vector<std::string>> reads;     // object or precompiled header -> files
    std::map<std::string, std::vector<Symbol>> symbols;        // object or outside library -> symbols
};

// The programs that read a build.
struct Tools {
    std::string ninja = "ninja", nm = "nm", objdump = "objdump";
};
// Reads the build once (ninja -t deps, nm, objdump -h) for the libraries of
// every facts file, unless `file` already holds a reading of it that no later
// build changed; writes it to `file`. Throws std::runtime_error on anything it
// cannot read.
void UpdateReading(const std::string& file, const std::vector<std::string>& facts, const std::string& buildDir,
                   const Tools& tools);
// The reading in `file`; throws when it is older than the build or does not
// cover `facts`.
Reading LoadReading(const std::string& file, const std::string& facts);

struct Build {
    std::vector<Library> libs;
    // Shared libraries outside src/ (Qt Core, Gui, Widgets): a name, the file
    // as archive and one object holding the symbols it exports.
    std::vector<Library> outside;
    std::string src;  // canonical src folder
    std::string buildDir;
    std::string type;  // the build type its objects were compiled as (the one configuration read)
    std::map<std::string, std::string> aliases;  // an ALIAS target -> the target it names

    // Of libs and outside, by its name or an alias of the same target.
    const Library* Find(std::string_view name) const;
};

// The libraries one facts file names (paths made canonical, relative ones
// taken from the build folder), without what they read and define.
Build ReadFacts(const std::string& facts, const std::string& buildDir);
// The libraries of one facts file with what the reading holds of them.
Build MakeBuild(const std::string& facts, const Reading& reading, const std::string& src);
Tiers ReadTiers(const std::string& file);
// Reads `file` as a list of `a | b | reason` rows (comments and blank
// lines skipped): each row's fields and line number.
struct ListRow {
    std::vector<std::string> fields;
    int line = 0;
    bool used = false;
};
std::vector<ListRow> ReadList(const std::string& file);

// The first name of a mangled symbol's scope ("Model" for Model::Twice(int)
// and for a guard or local static of a Model function), and whether the
// symbol is nested in it (a global function's name is no scope).
struct Outer {
    std::string_view name;
    bool nested = false;
};
Outer OuterName(std::string_view mangled);
std::string Demangle(const std::string& mangled);

// A path with symbolic links and .. resolved, a relative one taken from base
// (each resolved once).
const std::string& Canonical(const std::string& path, const std::string& base);

// The folder under src of a canonical path ("" outside src).
std::string FolderOf(const Build& build, std::string_view path);
// A path under src without the src folder ("model/Names.h"), else as it is.
std::string Relative(const Build& build, const std::string& path);

bool Strong(char kind);
bool Weak(char kind);
bool Defined(char kind);

// Every library's global strong definitions: symbol -> the libraries that
// define it; with the outside libraries' exports when asked.
std::map<std::string, std::vector<const Library*>> Definitions(const Build& build, bool outside);
// What a library uses of the others: its undefined symbols that none of its
// own objects defines (a definition declared weak, which another may replace,
// counts as a use).
std::set<std::string> Undefined(const Library& lib);

// The checks (ArchLayers.cpp, ArchOwnership.cpp, ArchNamespaces.cpp,
// ArchSizes.cpp).
void CheckLayers(const Build& build, const Tiers& tiers, Findings& out);
void CheckOwnership(const Build& build, const Tiers& tiers, const std::string& allowFile, Findings& out);
void CheckNamespaces(const Build& build, Findings& out);
void CheckSizes(const Build& build, const std::string& allowFile, Findings& out);
void CheckProgramType(const Build& build, Findings& out);

std::vector<std::string> Split(std::string_view text, char sep);
std::string Trim(std::string_view text);

}  // namespace Arch
