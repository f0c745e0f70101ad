// The layers check: every file an object of a library read (ninja's log,
// paths resolved, with what its precompiled header read), every library it
// links and every library whose symbols it uses belongs to a tier its own may
// see; so does every header a header of the library includes, whoever reads
// it. A header of a library outside src/ (Qt Gui's, Qt Widgets') counts as
// that library's. Files under src/ that no library lists, files of the
// repository outside src/, and files the build made that none of the listed
// generators made are not read.
#include <algorithm>
#include <filesystem>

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
            auto it = owners_.find(path);
            if (it == owners_.end())
                out_.insert("layers: src/" + Relative(build_, path) + " is listed by no library (" + lib.name
                            + " reads it)");
            else
                for (const Library* owner : it->second)
                    if (!tiers_.MaySee(lib, *owner))
                        out_.insert("layers: " + lib.name + " includes " + Relative(build_, path) + " of " + owner->name + how);
        } else if (const Library* outside = HeaderOf(path)) {
            if (!tiers_.MaySee(lib, *outside)) {
                auto [it, added] = outsideReads_.try_emplace({outside, how}, Shown(*outside, path), 0);
                it->second.second += added ? 0 : 1;
            }
        } else if (path.starts_with(repo_)) {
            out_.insert("layers: " + lib.name + " reads " + path.substr(repo_.size()) + ", outside src/" + how);
        }
    }

    // The headers of outside libraries `lib` may not see that it read: the
    // first one read of each (the one it includes) and how many more.
    void ReportOutsideReads(const Library& lib) {
        for (const auto& [key, first] : outsideReads_)
            out_.insert("layers: " + lib.name + " includes " + first.first + " of " + key.first->name
                        + (first.second ? " (and " + std::to_string(first.second) + " more of its headers)" : "")
                        + key.second);
        outsideReads_.clear();
    }

    // Each header a library lists is judged by that library's tier: what it
    // includes (found beside it or from src/) must be of a tier it may see.
    void Includes(const Library& lib) {
        for (const std::string& header : lib.sources) {
            if (!header.ends_with(".h") || FolderOf(build_, header).empty()) continue;
            for (const Include& i : ScanFile(header).includes) {
                std::string path = Canonical(i.spelled, fs::path(header).parent_path().string());
                if (!i.quoted || !fs::exists(path)) path = Canonical(i.spelled, build_.src);
                auto it = owners_.find(path);
                if (it == owners_.end()) continue;
                for (const Library* owner : it->second)
                    if (!tiers_.MaySee(lib, *owner))
                        out_.insert("layers: src/" + Relative(build_, header) + " (" + lib.name + ") includes "
                                    + Relative(build_, path) + " of " + owner->name);
            }
        }
    }

private:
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
    std::map<std::pair<const Library*, std::string>, std::pair<std::string, int>> outsideReads_;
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
        for (const Object& o : lib.objects)
            for (const std::string& path : o.reads) layers.Read(lib, path, own, "");
        for (const std::string& path : lib.pchReads)
            layers.Read(lib, path, {"/CMakeFiles/" + lib.pch + ".dir/"}, " (through the precompiled header " + lib.pch + ")");
        layers.ReportOutsideReads(lib);
        layers.Includes(lib);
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
