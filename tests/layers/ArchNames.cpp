/*
 * Add fills the tables of known classes, namespaces and aliases, and Resolve reads them through
 * Lookup. Lookup builds candidate names from the scope outward, and Expand rewrites each one
 * through its aliases, calling Lookup again for an alias's target, so the two recurse under a
 * shared step count. A candidate counts once it is in the tables, so every file has to be added
 * before the first Resolve.
 */
#include "ArchNames.h"

#include <algorithm>

#include "ArchData.h"

namespace Arch {
namespace {

constexpr int MaxSteps = 8;  // aliases of aliases followed, beyond which a name names nothing

std::string Qualified(const std::vector<std::string>& scope, size_t depth, const std::string& name) {
    const std::string outer = JoinScope(scope, depth);
    return outer.empty() ? name : name.empty() ? outer : outer + "::" + name;
}

}  // namespace

std::string JoinScope(const std::vector<std::string>& parts, size_t count) {
    std::string joined;
    for (size_t i = 0; i < count; ++i) joined += (joined.empty() ? "" : "::") + parts[i];
    return joined;
}

void Names::Add(const std::string& file, const FileText& text) {
    Visible& visible = file.ends_with(".h") ? headers_ : byFile_[file];
    // An alias without a name is a using-directive. Of two aliases making the same name in one
    // table, the first added stays, so for headers the order of Add calls decides.
    for (const Alias& a : text.aliases) {
        AddScope(a.scope, a.scope.size());
        if (a.name.empty()) visible.directives.push_back(a);
        else visible.aliases.try_emplace(Qualified(a.scope, a.scope.size(), a.name), a);
    }
    for (const auto* blocks : {&text.functions, &text.classes})
        for (const Block& b : *blocks) AddScope(b.scope, b.scope.size());
    for (const Block& c : text.classes) classes_.insert(Qualified(c.scope, c.scope.size(), c.name));
}

std::string Names::Resolve(const std::vector<std::string>& scope, const std::string& name, const std::string& file) const {
    return Lookup(scope, name, file, 0, true);
}

void Names::AddScope(const std::vector<std::string>& scope, size_t depth) {
    // Every prefix is entered: {"Model", "Shape"} gives "Model" and "Model::Shape".
    for (size_t d = 1; d <= depth; ++d) namespaces_.insert(JoinScope(scope, d));
}

bool Names::Known(const std::string& name) const { return classes_.count(name) != 0 || namespaces_.count(name) != 0; }

const Alias* Names::FindAlias(const std::string& name, const std::string& file) const {
    // A file's own alias hides a header's of the same name.
    if (auto own = byFile_.find(file); own != byFile_.end())
        if (auto it = own->second.aliases.find(name); it != own->second.aliases.end()) return &it->second;
    auto it = headers_.aliases.find(name);
    return it == headers_.aliases.end() ? nullptr : &it->second;
}

// A fully qualified name with the aliases it goes through replaced by what
// they name, outermost first.
std::string Names::Expand(const std::string& full, const std::string& file, int steps) const {
    std::vector<std::string> parts;
    for (const std::string& part : Split(full, ':'))
        if (!part.empty()) parts.push_back(part);
    // With Model::S an alias of Shape made in Model, "Model::S::Part" matches at depth 2, Shape
    // resolves to "Model::Shape", and the result "Model::Shape::Part" is expanded again. An alias
    // that names itself ends here when the steps run out.
    for (size_t depth = 1; depth <= parts.size() && steps < MaxSteps; ++depth) {
        const Alias* alias = FindAlias(JoinScope(parts, depth), file);
        if (!alias) continue;
        std::string named = Lookup(alias->scope, alias->target, file, steps + 1, true);
        // The name stays as written when the target resolves to nothing; the caller's Known test
        // then decides.
        if (named.empty()) return full;
        for (size_t i = depth; i < parts.size(); ++i) named += "::" + parts[i];
        return Expand(named, file, steps + 1);
    }
    return full;
}

std::string Names::Lookup(const std::vector<std::string>& scope, const std::string& name, const std::string& file,
                          int steps, bool directives) const {
    if (steps > MaxSteps) return {};
    if (name.starts_with("::")) {
        const std::string full = Expand(name.substr(2), file, steps);
        return Known(full) ? full : std::string();
    }
    // From scope {"A", "B"}, X is tried as A::B::X, A::X, then X.
    for (size_t depth = scope.size() + 1; depth-- > 0;)
        if (const std::string full = Expand(Qualified(scope, depth, name), file, steps); Known(full)) return full;
    if (!directives) return {};
    std::vector<const Alias*> used;
    if (auto own = byFile_.find(file); own != byFile_.end())
        for (const Alias& d : own->second.directives) used.push_back(&d);
    for (const Alias& d : headers_.directives) used.push_back(&d);
    for (const Alias* d : used) {
        // A directive applies where its own scope encloses, or is, the scope asked from.
        if (d->scope.size() > scope.size() || !std::equal(d->scope.begin(), d->scope.end(), scope.begin())) continue;
        // Passing false keeps a directive's target from being looked up through directives, itself
        // included.
        const std::string space = Lookup(d->scope, d->target, file, steps + 1, false);
        if (const std::string full = Expand(space + "::" + name, file, steps + 1); !space.empty() && Known(full))
            return full;
    }
    return {};
}

}  // namespace Arch
