#pragma once
// A stand-in for Qt Core's Q_GLOBAL_STATIC: an object made at its first use,
// held by a function-local static of Qt's template, which Qt Core's library
// does not define: the object is ours.
template <typename Holder>
struct QGlobalStatic {
    using Type = typename Holder::Type;
    static Type& instance() {
        static Type holder;
        return holder;
    }
    Type* operator()() const { return &instance(); }
};

#define Q_GLOBAL_STATIC(TYPE, NAME) \
    namespace { \
    struct Q_QGS_##NAME { \
        using Type = TYPE; \
    }; \
    } \
    static constexpr QGlobalStatic<Q_QGS_##NAME> NAME;
