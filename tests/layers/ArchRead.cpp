// One reading of a build folder for every check and every world built there:
// ninja's dependency log (`ninja -t deps`) once and the symbol tables and
// section headers of every archive the facts files name (`nm`, `objdump -h`)
// once, written to a file with the size and time of each file it was read
// from. A reading that no later build changed is used as it is.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "ArchData.h"

namespace fs = std::filesystem;

namespace Arch {
namespace {

constexpr std::string_view Header = "archcheck reading 3";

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

// "path\tsize\ttime" of a file as it is now ("path\tmissing" when it is not).
std::string StampOf(const std::string& path) {
    struct stat s {};
    if (stat(path.c_str(), &s) != 0) return path + "\tmissing";
    return path + '\t' + std::to_string(s.st_size) + '\t' + std::to_string(s.st_mtim.tv_sec) + '.'
           + std::to_string(s.st_mtim.tv_nsec);
}

bool Current(const Reading& reading) {
    return std::all_of(reading.stamp.begin(), reading.stamp.end(),
                       [](const std::string& line) { return StampOf(line.substr(0, line.find('\t'))) == line; });
}

// ninja -t deps: "<output>: #deps N, ..." and then one indented line a file;
// the files of the outputs wanted (objects, and precompiled headers by their
// target's name).
void ReadDeps(Reading& reading, const std::set<std::string>& wanted, const std::string& ninja) {
    std::string log;
    try {
        log = Run(Quote(ninja) + " -C " + Quote(reading.buildDir) + " -t deps");
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(std::string(e.what()) + " (the checks read the dependency log of a Ninja build)");
    }
    std::vector<std::string>* current = nullptr;
    for (const std::string& line : Split(log, '\n')) {
        if (line.empty()) continue;
        if (line[0] != ' ') {
            // A precompiled header is CMakeFiles/<target>.dir/cmake_pch.hxx.gch (.pch), named by its target.
            std::string out = Canonical(line.substr(0, line.find(": #deps")), reading.buildDir);
            const fs::path path(out);
            if (path.stem() == "cmake_pch.hxx" && path.parent_path().extension() == ".dir")
                out = path.parent_path().stem().string();
            current = wanted.count(out) ? &reading.reads[out] : nullptr;
        } else if (current) {
            current->push_back(Canonical(Trim(line), reading.buildDir));
        }
    }
}

// Whether a weak definition was declared weak: inline code and templates are
// emitted into a section of their own (.text.<name>), a declared one into the
// plain section of its kind.
bool PlainSection(std::string_view section) {
    for (std::string_view plain : {".text", ".data", ".bss", ".rodata", ".tdata", ".tbss", ".data.rel",
                                   ".data.rel.ro", ".data.rel.local", ".data.rel.ro.local"})
        if (section == plain) return true;
    return false;
}

// One line of nm -f sysv: name|value|class|type|size|line|section. A data
// object is writable in a section its object's header marks allocated and
// not read-only, whatever its name (`writable`; none for a shared library's
// exports, which nothing judges so), or as a common symbol; not in
// .data.rel.ro*, the constants that hold addresses, which are made read-only
// once the program is relocated.
bool ParseSymbol(const std::string& line, Symbol& s, const std::set<std::string>* writable) {
    const std::vector<std::string> f = Split(line, '|');
    if (f.size() < 7 || Trim(f[0]).empty() || Trim(f[2]).size() != 1) return false;
    s = Symbol{Trim(f[0]), Trim(f[2])[0]};
    const std::string type = Trim(f[3]), section = Trim(f[6]);
    s.writable = (type == "OBJECT" || type == "TLS") && !section.starts_with(".data.rel.ro")
                 && (section == "*COM*" || (writable && writable->count(section)));
    s.replaceable = Weak(s.kind) && PlainSection(section);
    return true;
}

// The object of a library that its archive's member `name` holds: the first
// of that file name.
const std::string& MemberObject(const Library& lib, const std::string& name) {
    auto it = std::find_if(lib.objects.begin(), lib.objects.end(),
                           [&](const Object& o) { return fs::path(o.path).filename() == name; });
    if (it == lib.objects.end()) throw std::runtime_error(lib.name + ": no object " + name);
    return it->path;
}

// objdump -h -w over the archives and objects of `files`: "In archive
// <archive>:" before its members, "<member or object>:     file format <f>"
// (an object by its path, a member by its bare name), then one line a
// section: index, name, size, two addresses, offset, alignment and its flags.
// The sections of each object that are allocated and not read-only; an
// object of whose sections no flags were read is left out.
std::map<std::string, std::set<std::string>> WritableSections(const std::string& files, const std::string& objdump,
                                                              const std::map<std::string, const Library*>& byArchive,
                                                              const std::string& buildDir) {
    std::map<std::string, std::set<std::string>> writable;
    const Library* archive = nullptr;
    std::string object;
    for (const std::string& line : Split(Run(Quote(objdump) + " -h -w" + files + " 2>/dev/null"), '\n')) {
        if (line.starts_with("In archive ")) {
            archive = byArchive.at(Canonical(line.substr(11, line.size() - 12), buildDir));
        } else if (const size_t format = line.find(":     file format "); format != std::string::npos) {
            const std::string name = line.substr(0, format);
            if (name.find('/') != std::string::npos) archive = nullptr;
            object = archive ? MemberObject(*archive, name) : Canonical(name, buildDir);
        } else if (!object.empty() && !Trim(line).empty() && std::isdigit(static_cast<unsigned char>(Trim(line)[0]))) {
            std::istringstream fields(line);
            std::string index, section, size, vma, lma, offset, align, flags;
            fields >> index >> section >> size >> vma >> lma >> offset >> align;
            std::set<std::string> flag;
            for (std::getline(fields, flags); const std::string& f : Split(flags, ',')) flag.insert(Trim(f));
            if (!flag.count("CONTENTS") && !flag.count("ALLOC")) continue;  // no flags GNU objdump writes
            std::set<std::string>& sections = writable[object];
            if (flag.count("ALLOC") && !flag.count("READONLY")) sections.insert(section);
        }
    }
    return writable;
}

// nm -f sysv over every archive and over the objects of every module (whose
// file holds what it linked, not only its own code): "Symbols from
// <archive>[<member>]:" or "Symbols from <object>:" and one line a symbol.
// Members are named by their object's file name: the symbols of a member go
// to the first object of that name.
void ReadSymbols(Reading& reading, const std::vector<Build>& builds, const Tools& tools) {
    std::string files;
    std::map<std::string, const Library*> byArchive;
    for (const Build& build : builds)
        for (const Library& lib : build.libs) {
            if (!fs::exists(lib.archive)) throw std::runtime_error(lib.name + " is not built (" + lib.archive + ")");
            if (lib.module) {
                for (const Object& o : lib.objects) files += " " + Quote(o.path);
                continue;
            }
            files += " " + Quote(lib.archive);
            byArchive[Canonical(lib.archive, reading.buildDir)] = &lib;
        }
    const auto writable = WritableSections(files, tools.objdump, byArchive, reading.buildDir);
    std::vector<Symbol>* member = nullptr;
    const std::set<std::string>* sections = nullptr;
    for (const std::string& line : Split(Run(Quote(tools.nm) + " -f sysv" + files + " 2>/dev/null"), '\n')) {
        if (line.starts_with("Symbols from ")) {
            const size_t open = line.rfind('[');
            const bool inArchive = line.ends_with("]:");
            const std::string object =
                inArchive ? MemberObject(*byArchive.at(Canonical(line.substr(13, open - 13), reading.buildDir)),
                                         line.substr(open + 1, line.rfind(']') - open - 1))
                          : Canonical(line.substr(13, line.size() - 14), reading.buildDir);
            member = &reading.symbols[object];
            auto it = writable.find(object);
            if (it == writable.end()) throw std::runtime_error("objdump -h -w gave no section flags of " + object);
            sections = &it->second;
            continue;
        }
        if (Symbol s; member && ParseSymbol(line, s, sections)) member->push_back(std::move(s));
    }
}

// nm -D --defined-only over the outside libraries: "Symbols from <file>:" and
// one line a symbol, its name followed by @version or @@version.
void ReadExports(Reading& reading, const std::set<std::string>& files, const std::string& nm) {
    if (files.empty()) return;
    std::string command = Quote(nm) + " -D --defined-only -f sysv";
    for (const std::string& file : files) {
        if (!fs::exists(file)) throw std::runtime_error("no " + file);
        command += " " + Quote(file);
    }
    std::vector<Symbol>* exports = nullptr;
    for (const std::string& line : Split(Run(command + " 2>/dev/null"), '\n')) {
        if (line.starts_with("Symbols from ")) {
            exports = &reading.symbols[line.substr(13, line.rfind(':') - 13)];
            continue;
        }
        if (Symbol s; exports && ParseSymbol(line, s, nullptr)) {
            s.name.erase(std::min(s.name.find('@'), s.name.size()));
            s.replaceable = false;
            if (!s.name.empty()) exports->push_back(std::move(s));
        }
    }
}

void Write(const Reading& reading, const std::string& file) {
    std::ostringstream out;
    out << Header << "\nbuild\t" << reading.buildDir << '\n';
    for (const std::string& f : reading.facts) out << "facts\t" << f << '\n';
    for (const std::string& s : reading.stamp) out << "stamp\t" << s << '\n';
    std::map<std::string, size_t> index;  // the files read, each named once
    for (const auto& [key, files] : reading.reads) {
        for (const std::string& f : files)
            if (index.try_emplace(f, index.size()).second) out << "file\t" << f << '\n';
        out << "reads\t" << key << '\t';
        for (const std::string& f : files) out << index[f] << ' ';
        out << '\n';
    }
    for (const auto& [key, symbols] : reading.symbols) {
        out << "symbols\t" << key << '\n';
        for (const Symbol& s : symbols)
            out << "s\t" << s.kind << '\t' << (s.writable ? "w" : "") << (s.replaceable ? "r" : "") << '\t'
                << s.name << '\n';
    }
    const std::string temporary = file + "." + std::to_string(getpid()) + ".part";  // one a writer
    std::ofstream written(temporary, std::ios::binary);
    if (!(written << out.str()) || (written.close(), !written)) throw std::runtime_error("cannot write " + temporary);
    fs::rename(temporary, file);
}

// The reading in `file`, or an empty one (no stamp) when there is none.
Reading Read(const std::string& file) {
    Reading reading;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    if (!in || !std::getline(in, line) || line != Header) return reading;
    std::vector<std::string> files;
    std::vector<Symbol>* symbols = nullptr;
    while (std::getline(in, line)) {
        const size_t tab = line.find('\t');
        const std::string_view kind = std::string_view(line).substr(0, tab), rest = std::string_view(line).substr(tab + 1);
        if (kind == "s" && symbols) {
            const std::vector<std::string> f = Split(rest, '\t');
            if (f.size() != 3 || f[0].size() != 1) throw std::runtime_error(file + ": a damaged line: " + line);
            symbols->push_back(Symbol{f[2], f[0][0], f[1].find('w') != std::string::npos,
                                      f[1].find('r') != std::string::npos});
        } else if (kind == "file") {
            files.emplace_back(rest);
        } else if (kind == "reads") {
            const size_t at = rest.find('\t');
            std::vector<std::string>& reads = reading.reads[std::string(rest.substr(0, at))];
            for (const std::string& i : Split(Trim(rest.substr(at + 1)), ' '))
                if (!i.empty()) reads.push_back(files.at(std::stoul(i)));
        } else if (kind == "symbols") {
            symbols = &reading.symbols[std::string(rest)];
        } else if (kind == "build") {
            reading.buildDir = rest;
        } else if (kind == "facts") {
            reading.facts.emplace_back(rest);
        } else if (kind == "stamp") {
            reading.stamp.emplace_back(rest);
        }
    }
    return reading;
}

}  // namespace

void UpdateReading(const std::string& file, const std::vector<std::string>& facts, const std::string& buildDir,
                   const Tools& tools) {
    Reading reading;
    reading.buildDir = Canonical(buildDir, ".");
    for (const std::string& f : facts) reading.facts.push_back(Canonical(f, "."));
    if (const Reading kept = Read(file); !kept.stamp.empty() && kept.facts == reading.facts && Current(kept)) return;
    std::vector<Build> builds;
    std::set<std::string> wanted, outside;
    for (const std::string& f : reading.facts) {
        builds.push_back(ReadFacts(f, reading.buildDir));
        for (const Library& lib : builds.back().libs) {
            for (const Object& o : lib.objects) wanted.insert(o.path);
            if (!lib.pch.empty()) wanted.insert(lib.pch);
        }
        for (const Library& lib : builds.back().outside) outside.insert(lib.archive);
    }
    ReadDeps(reading, wanted, tools.ninja);
    ReadSymbols(reading, builds, tools);
    ReadExports(reading, outside, tools.nm);
    std::set<std::string> stamped(reading.facts.begin(), reading.facts.end());
    stamped.insert(reading.buildDir + "/.ninja_deps");
    stamped.insert(outside.begin(), outside.end());
    for (const Build& build : builds)
        for (const Library& lib : build.libs) stamped.insert(Canonical(lib.archive, reading.buildDir));
    for (const std::string& path : stamped) reading.stamp.push_back(StampOf(path));
    Write(reading, file);
}

Reading LoadReading(const std::string& file, const std::string& facts) {
    Reading reading = Read(file);
    const std::string wanted = Canonical(facts, ".");
    if (reading.stamp.empty()) throw std::runtime_error("no reading of the build in " + file + " (run archcheck read)");
    if (std::find(reading.facts.begin(), reading.facts.end(), wanted) == reading.facts.end())
        throw std::runtime_error(file + " is no reading of " + wanted + " (run archcheck read)");
    if (!Current(reading))
        throw std::runtime_error(file + " is older than the build (run archcheck read, as ctest does first)");
    return reading;
}

}  // namespace Arch
