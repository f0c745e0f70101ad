#pragma once
// A stand-in for Qt Core's meta-type ids: a writable id per type that the
// library's code makes in ours, in a namespace Qt Core's library exports.
namespace QtPrivate {
int registerType(int* id);
template <typename T>
struct MetaTypeId {
    static inline int id = 0;
    static int get() { return id ? id : registerType(&id); }
};
}  // namespace QtPrivate
