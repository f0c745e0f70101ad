#pragma once
// A test's object in one of the editor's seams for as long as the scope
// lives: when the scope ends the seam holds again what it held before (or
// nothing, for a seam that can only be set), also when an ASSERT left the
// test early. The seam's owner must outlive the scope: declare the scope
// after it, or hand it to the harness (EditorHarness::Keep), which ends its
// scopes before the root.
//
//   SeamScope<MessageBoxService> boxes(FileServices::Messages, FileServices::SetMessages, &box);
//   SeamScope<ProtocolSeams::EditSurface> surface(services->Commands(), &CommandService::SetSurface, &mine);
//   SeamScope<MidiHooks::KeyState> keys(services->Midi(), &MidiService::SetKeyState, &state);
#include <functional>
#include <type_traits>
#include <utility>

template <class T>
class [[nodiscard]] SeamScope {
public:
    // A seam that is a pointer in the open (a member of a state).
    SeamScope(T*& slot, T* object) : m_undo([&slot, before = slot] { slot = before; }) { slot = object; }
    // A seam read and set through two functions.
    template <class Get, class Set>
        requires std::is_invocable_r_v<T*, Get> && std::is_invocable_v<Set, T*>
    SeamScope(Get get, Set set, T* object) : m_undo([set, before = get()] { set(before); }) {
        set(object);
    }
    // A seam that can only be set: empty again at the end.
    template <class Set>
        requires std::is_invocable_v<Set, T*>
    SeamScope(Set set, T* object) : m_undo([set] { set(nullptr); }) {
        set(object);
    }
    // A setter of an object, and its getter when it has one.
    template <class Owner, class Arg>
    SeamScope(Owner& owner, void (Owner::*set)(Arg*), T* object)
        : SeamScope([&owner, set](T* t) { (owner.*set)(t); }, object) {}
    template <class Owner, class Result, class Arg>
    SeamScope(Owner& owner, Result* (Owner::*get)() const, void (Owner::*set)(Arg*), T* object)
        : SeamScope([&owner, get]() -> T* { return (owner.*get)(); }, [&owner, set](T* t) { (owner.*set)(t); },
                    object) {}

    SeamScope(SeamScope&& other) noexcept : m_undo(std::exchange(other.m_undo, nullptr)) {}
    SeamScope& operator=(SeamScope&&) = delete;
    SeamScope(const SeamScope&) = delete;
    SeamScope& operator=(const SeamScope&) = delete;
    ~SeamScope() {
        if (m_undo) m_undo();
    }

private:
    std::function<void()> m_undo;
};
