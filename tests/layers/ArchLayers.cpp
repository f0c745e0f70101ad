// The layers check: every file an object of a library read (ninja's log,
// paths resolved, with what its precompiled header read), every library it
// links and every library whose symbols it uses belongs to a tier its own may
// see; so does every header a header of the library includes, whoever reads
// it, and every header a source of the library includes in its text, under
// whatever condition (a line only another build configuration compiles, one
// where NDEBUG is not defined, is in no object's reads here), when it is found
// beside the source, from src/ or in an outside library's include folders.
// A source or header a library lists from another folder of src/ is held
// to that folder's tier as well as to the library's (it is compiled outside
// the library's batches, ArchFacts.cmake, so its object's reads are its own).
// A header of a library outside src/ (Qt Gui's, Qt Widgets') counts as
// that library's. Files under src/ that no library lists, files of the
// repository outside src/, and files the build made that none of the listed
// generators made are not read.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <tuple>

#include "ArchData.h"
#include "ArchText.h"

namespace fs = std::filesystem;

namespace Arch {

std::map<std::string, std::vector<const Library*>> Definitions(const Build& build, bool outside) {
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

std::set<std::string> Undefined(const Library& lib) {
    std::set<std::string> defined, undefined;
    for (const Object& o : lib.objects)
        for (const Symbol& s : o.symbols) (Defined(s.kind) && !s.replaceable ? defined : undefined).insert(s.name);
    for (const std::string& name : defined) undefined.erase(name);
    return undefined;
}

namespace {

// What the layers check knows of every file: which libraries list it, and
// which outside library's headers it is.
class Layers {
public:
    Layers(const Build& build, const Tiers& tiers, Findings& out)
        : build_(build), tiers_(tiers), out_(out), repo_(build.src.substr(0, build.src.rfind('/') + 1)) {
        for (const Library& lib : build.libs)
            for (const std::string& source : lib.sources) owners_[source].push_back(&lib);
    }

    // A file read by `lib`; `generatedIn` the folders of the build whose files
    // it may read (its own moc, uic and rcc output, CMake's batches).
    void Read(const Library& lib, const std::string& path, const std::vector<std::string>& generatedIn,
              const std::string& how) {
        if (path.starts_with(build_.buildDir + '/')) {
            for (const std::string& dir : generatedIn)
                if (path.find(dir) != std::string::npos) return;
            out_.insert("layers: " + lib.name + " reads " + path.substr(build_.buildDir.size() + 1)
                        + " of the build folder, which none of the listed generators made (moc, uic, rcc,"
                          " CMake's batches, the resources)" + how);
        } else if (!FolderOf(build_, path).empty()) {
            if (owners_.count(path)) Judge(lib, path, how);
            else
                out_.insert("layers: src/" + Relative(build_, path) + " is listed by no library (" + lib.name
                            + " reads it)");
        } else if (HeaderOf(path)) {
            Judge(lib, path, how);
        } else if (path.starts_with(repo_)) {
            out_.insert("layers: " + lib.name + " reads " + path.substr(repo_.size()) + ", outside src/" + how);
        }
    }

    // A file of src/ or an outside library's header read by `reader` (a
    // library, or a file of another folder it compiles), whose tier must see
    // the library that lists the file (or the outside library).
    void Judge(const Library& reader, const std::string& path, const std::string& how) {
        if (auto it = owners_.find(path); it != owners_.end()) {
            for (const Library* owner : it->second)
                if (!tiers_.MaySee(reader, *owner))
                    out_.insert("layers: " + reader.name + " includes " + Relative(build_, path) + " of " + owner->name + how);
        } else if (const Library* outside = HeaderOf(path); outside && !tiers_.MaySee(reader, *outside)) {
            auto at = outsideReads_.try_emplace({reader.name, outside, how}, Shown(*outside, path), std::set<std::string>{})
                          .first;
            at->second.second.insert(path);
        }
    }

    // A file `lib` lists from another folder of src/ is judged by that
    // folder's tier as well as by the library's: the library's reader seen
    // from that folder ("src/model/X.cpp (r12_mainwin)"). Nothing for a file of
    // the library's own folder; a folder of no tier is a finding.
    std::optional<Library> FromFolder(const Library& lib, const std::string& path) {
        const std::string folder = FolderOf(build_, path);
        if (folder.empty() || folder == lib.folder) return std::nullopt;
        Library reader;
        reader.folder = folder;
        reader.tier = tiers_.TierOf(reader);
        reader.name = "src/" + Relative(build_, path) + " (" + lib.name + ")";
        if (!reader.tier.empty()) return reader;
        out_.insert("layers: " + reader.name + " is of src/" + folder + ", which is in no tier of tiers.txt");
        return std::nullopt;
    }

    // The headers of outside libraries a reader may not see that it read: the
    // first one read of each (the one it includes) and how many more.
    void ReportOutsideReads() {
        for (const auto& [key, read] : outsideReads_)
            out_.insert("layers: " + std::get<0>(key) + " includes " + read.first + " of " + std::get<1>(key)->name
                        + (read.second.size() > 1 ? " (and " + std::to_string(read.second.size() - 1)
                                                        + " more of its headers)"
                                                  : "")
                        + std::get<2>(key));
        outsideReads_.clear();
    }

    // Each header and source a library lists is judged by that library's
    // tier, and by its folder's when that is another, by the includes of its
    // text. A header's includes of src/ are its own findings; a source's are
    // the library's, as though its object had read them (which it has, unless
    // this configuration leaves the line out), and so are an outside
    // library's headers either includes.
    void Includes(const Library& lib) {
        for (const std::string& file : lib.sources) {
            const bool header = file.ends_with(".h");
            if ((!header && !IsSource(file)) || FolderOf(build_, file).empty()) continue;
            const std::optional<Library> fromFolder = FromFolder(lib, file);
            for (const Include& i : ScanFile(file).includes) {
                const std::string path = Resolve(i, file);
                const bool ownFolder = FolderOf(build_, path) == FolderOf(build_, file);
                if (auto it = owners_.find(path); header && it != owners_.end()) {
                    for (const Library* owner : it->second)
                        if (!tiers_.MaySee(lib, *owner) || (fromFolder && !ownFolder && !tiers_.MaySee(*fromFolder, *owner)))
                            out_.insert("layers: src/" + Relative(build_, file) + " (" + lib.name + ") includes "
                                        + Relative(build_, path) + " of " + owner->name);
                } else if (!header || HeaderOf(path)) {
                    Judge(lib, path, "");
                    if (fromFolder && !ownFolder) Judge(*fromFolder, path, "");
                }
            }
        }
    }

    // What an object read, judged again for each source of another folder it
    // compiles (one, or those of a batch) by that folder's tier. The files of
    // that folder it read are that folder's own (judged on their own, by the
    // tiers of their folder and of the libraries that list them).
    void ReadFromFolders(const Library& lib, const Object& o) {
        for (const std::string& source : o.reads) {
            if (!source.ends_with(".cpp") && !source.ends_with(".cc") && !source.ends_with(".cxx")) continue;
            auto it = owners_.find(source);
            if (it == owners_.end() || std::find(it->second.begin(), it->second.end(), &lib) == it->second.end()) continue;
            if (const std::optional<Library> reader = FromFolder(lib, source))
                for (const std::string& path : o.reads)
                    if (FolderOf(build_, path) != reader->folder) Judge(*reader, path, "");
        }
    }

private:
    static bool IsSource(const std::string& path) {
        return path.ends_with(".cpp") || path.ends_with(".cc") || path.ends_with(".cxx");
    }

    // The file an include of `from` names, as the compiler finds it: beside
    // it (quoted), from src/, or in an outside library's include folders (by
    // their own names too: "QtGui/qrgb.h"); "" when none of these holds it.
    std::string Resolve(const Include& include, const std::string& from) const {
        std::vector<std::string> candidates;
        if (include.quoted) candidates.push_back(Canonical(include.spelled, fs::path(from).parent_path().string()));
        candidates.push_back(Canonical(include.spelled, build_.src));
        for (const Library& lib : build_.outside)
            for (const std::string& dir : lib.headerDirs) {
                candidates.push_back(Canonical(include.spelled, dir));
                if (include.spelled.starts_with(fs::path(dir).filename().string() + '/'))
                    candidates.push_back(Canonical(include.spelled, fs::path(dir).parent_path().string()));
            }
        for (const std::string& path : candidates)
            if (fs::exists(path)) return path;
        return {};
    }

    const Library* HeaderOf(const std::string& path) const {
        for (const Library& lib : build_.outside)
            for (const std::string& dir : lib.headerDirs)
                if (path.starts_with(dir + '/')) return &lib;
        return nullptr;
    }

    // An outside header as its own folder names it ("QtGui/qrgb.h").
    static std::string Shown(const Library& lib, const std::string& path) {
        for (const std::string& dir : lib.headerDirs)
            if (path.starts_with(dir + '/')) return path.substr(dir.rfind('/') + 1);
        return path;
    }

    const Build& build_;
    const Tiers& tiers_;
    Findings& out_;
    const std::string repo_;
    std::map<std::string, std::vector<const Library*>> owners_;
    // reader, outside library, how -> the first header read and every one read
    std::map<std::tuple<std::string, const Library*, std::string>, std::pair<std::string, std::set<std::string>>>
        outsideReads_;
};

}  // namespace

void CheckLayers(const Build& build, const Tiers& tiers, Findings& out) {
    Layers layers(build, tiers, out);
    const auto defs = Definitions(build, true);
    for (const Library& lib : build.outside)
        if (lib.tier.empty()) out.insert("layers: " + lib.name + " (outside src/) is in no tier of tiers.txt");
    for (const Library& lib : build.libs) {
        if (lib.tier.empty()) {
            out.insert("layers: " + lib.name + " (src/" + lib.folder + ") is in no tier of tiers.txt");
            continue;
        }
        const std::vector<std::string> own{"/" + lib.name + "_autogen/", "/CMakeFiles/" + lib.name + ".dir/",
                                           build.buildDir + "/Resources/"};
        for (const Object& o : lib.objects) {
            for (const std::string& path : o.reads) layers.Read(lib, path, own, "");
            layers.ReadFromFolders(lib, o);
        }
        for (const std::string& path : lib.pchReads)
            layers.Read(lib, path, {"/CMakeFiles/" + lib.pch + ".dir/"}, " (through the precompiled header " + lib.pch + ")");
        layers.Includes(lib);
        layers.ReportOutsideReads();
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

}  // namespace Arch
