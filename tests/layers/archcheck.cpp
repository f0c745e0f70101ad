// The architecture checks, from what the build knows of the editor's
// libraries (the static ones and the module the editor loads) rather than
// from the sources' text alone. The build is read once
// per build folder (`archcheck read`: ninja's dependency log, the symbol
// tables and the section headers, ArchRead.cpp) and every check and every
// world built there uses that reading:
//   layers      what a library reads, links and uses of the others, and what
//               its sources and headers include, belongs to tiers its own may
//               see (tiers.txt; ArchLayers.cpp);
//   ownership   no data object in a writable section (whatever its name) and
//               no weak default below the
//               composition root but those the allow list names; no extern
//               seam; no seam installed from outside the root (ArchOwnership.cpp);
//   namespaces  every namespace is defined in the files of one folder
//               (ArchNamespaces.cpp);
//   sizes       no file over 500 lines, no function over 80 (a lambda outside
//               a function is one), no class over 500 lines of members, no
//               fragment included inside a body (ArchSizes.cpp);
//   programtype the program is ProgramImage: no header a library lists names
//               the old ProgramFields, or another name a header's alias gives
//               it (through std::type_identity too), but the old type's own
//               and OldNames.h; a pass says what it does not follow.
// What the sources' text is read for, no macro's body is read for: a name, a
// brace or a body a macro makes where it is used is not seen.
// The build read is one configuration, the build folder's (its build type,
// with or without NDEBUG, and its options), and a check that passes names
// it. What the libraries' objects read, link, use and hold is what this
// configuration compiles; the includes of the sources and headers the
// libraries list are read in their text as well, under every condition, and
// sizes and the program type are read in the text alone. Not seen: a call,
// a writable object, a weak default, a link or a namespace's definition that
// only another configuration compiles (under `#ifndef NDEBUG`, say), and
// such an include when a macro spells it or a library's own include folder
// finds it; a build folder configured so sees them.
// Usage:
//   archcheck read --build <dir> --reading <file> --facts <file>... [--nm <nm>] [--objdump <objdump>]
//                  [--ninja <ninja>]
//   archcheck <check> --reading <file> --facts <file> --src <dir> --tiers <file>
//             [--allow <file>] [--sizes-allow <file>]
// Each finding is one line; any finding fails (status 1), a fact it cannot
// read ends it with status 2.
#include <iostream>
#include <stdexcept>

#include "ArchData.h"

using namespace Arch;

namespace {

constexpr const char* Usage =
    "usage: archcheck read --build <dir> --reading <file> --facts <file>... [--nm <nm>] [--objdump <objdump>]\n"
    "                      [--ninja <ninja>]\n"
    "       archcheck layers|ownership|namespaces|sizes|programtype --reading <file> --facts <file> --src <dir>\n"
    "                 --tiers <file> [--allow <file>] [--sizes-allow <file>]\n";

// What the program-type check cannot follow, which its summary says.
constexpr const char* ProgramTypeUnread =
    " (not followed: a macro standing for ProgramFields, a type made of it such as std::optional<ProgramFields>, "
    "an alias through a type trait other than std::type_identity)";

struct Options {
    std::map<std::string, std::string> one{{"--nm", "nm"}, {"--objdump", "objdump"}, {"--ninja", "ninja"}};
    std::vector<std::string> facts;

    bool Has(const std::string& name) const { return one.count(name) != 0; }
};

Options Parse(int argc, char** argv) {
    Options options;
    for (int i = 2; i + 1 < argc; i += 2) {
        if (std::string(argv[i]) == "--facts") options.facts.push_back(argv[i + 1]);
        else options.one[argv[i]] = argv[i + 1];
    }
    return options;
}

int Check(const std::string& check, Options& opt) {
    const Reading reading = LoadReading(opt.one["--reading"], opt.facts.front());
    Build build = MakeBuild(opt.facts.front(), reading, opt.one["--src"]);
    const Tiers tiers = ReadTiers(opt.one["--tiers"]);
    for (auto* list : {&build.libs, &build.outside})
        for (Library& lib : *list) lib.tier = tiers.TierOf(lib);
    Findings findings;
    if (check == "layers") CheckLayers(build, tiers, findings);
    if (check == "ownership") CheckOwnership(build, tiers, opt.one["--allow"], findings);
    if (check == "namespaces") CheckNamespaces(build, findings);
    if (check == "sizes") CheckSizes(build, opt.one["--sizes-allow"], findings);
    if (check == "programtype") CheckProgramType(build, findings);
    for (const std::string& f : findings) std::cout << f << '\n';
    if (!findings.empty()) return 1;
    std::cout << check << ": nothing found in " << build.libs.size() << " libraries as the " << build.type
              << " build compiles them" << (check == "programtype" ? ProgramTypeUnread : "") << '\n';
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string check = argc > 1 ? argv[1] : "";
    Options opt = Parse(argc, argv);
    const bool known = check == "layers" || check == "ownership" || check == "namespaces" || check == "sizes"
                       || check == "programtype";
    const bool complete = check == "read" ? opt.Has("--build") && opt.Has("--reading") && !opt.facts.empty()
                                          : known && opt.Has("--reading") && opt.facts.size() == 1 && opt.Has("--src")
                                                && opt.Has("--tiers") && (check != "ownership" || opt.Has("--allow"));
    if (!complete) {
        std::cerr << Usage;
        return 2;
    }
    try {
        if (check != "read") return Check(check, opt);
        UpdateReading(opt.one["--reading"], opt.facts, opt.one["--build"],
                      Tools{opt.one["--ninja"], opt.one["--nm"], opt.one["--objdump"]});
        std::cout << "read: " << opt.one["--reading"] << " holds the reading of " << opt.one["--build"] << '\n';
        return 0;
    } catch (const std::exception& e) {
        std::cerr << check << ": " << e.what() << '\n';
        return 2;
    }
}
