#pragma once
// What every library's state anchor is made of. The state a library's facades
// reach is attached to one pointer of that library (its anchor, set by the
// composition root); these give the reach to it and a scope that attaches a
// state of its own (tests and tools without a root).
#include <memory>

namespace Core {

// The attached state; throws Error when none is attached.
template <class Error, class T>
T& AttachedOrThrow(T* anchor) {
    if (!anchor) throw Error();
    return *anchor;
}

// A member of the attached state, or the member's empty value without one.
template <class T, class M>
M MemberOr(const T* state, M T::*member) {
    return state ? state->*member : M{};
}

// A state of its own attached to the anchor for the scope's lifetime; the
// one it replaced comes back after.
template <class T>
class AnchorScope {
public:
    explicit AnchorScope(T*& anchor) : m_anchor(anchor), m_state(std::make_unique<T>()), m_previous(anchor) {
        m_anchor = m_state.get();
    }
    ~AnchorScope() {
        if (m_anchor == m_state.get()) m_anchor = m_previous;
    }
    AnchorScope(const AnchorScope&) = delete;
    AnchorScope& operator=(const AnchorScope&) = delete;
    T& state() { return *m_state; }

private:
    T*& m_anchor;
    std::unique_ptr<T> m_state;
    T* m_previous;
};

}  // namespace Core
