#pragma once
// The registry of the editor's tool windows, owned by the composition root.
// The start registers what opens each tool: a factory for a window of its
// own, which the registry makes on the first opening (and again after the
// window destroyed itself) and keeps, or the show of a tool another object
// keeps (a view of the main window, the "MIDI Setup" window). A tool with
// nothing registered does not exist: the commands and menu items that would
// open it are disabled, and opening it anyway does nothing but report the
// empty seam (core/Seams.h).
//
// The commands and the windows reach it only through ToolWindows.
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <vector>

#include "toolwin/ToolWindows.h"

class ToolRegistry final : public ToolWindows {
public:
    // Makes the tool's window, a window of its own (no parent); nullptr when
    // it can't be made.
    using Make = std::function<QWidget*()>;
    // Gives the window what it is opened for, before it is shown.
    using Take = std::function<void(QWidget& window, const ToolRequest& request)>;
    // A tool another object keeps.
    struct Shown {
        std::function<void()> show;     // shows it and brings it to the front
        std::function<bool()> isShown;  // without it the tool never counts as open
        std::function<void()> hide;     // without it Close does nothing
    };

    ToolRegistry() = default;
    // Destroys the windows it made that still exist.
    ~ToolRegistry() override;
    ToolRegistry(const ToolRegistry&) = delete;
    ToolRegistry& operator=(const ToolRegistry&) = delete;

    // A later registration of the same tool replaces the earlier one and
    // destroys the window made for it.
    void Register(Tool tool, Make make, Take take = {});
    void Register(Tool tool, Shown shown);
    void Unregister(Tool tool);

    // Runs for every window the registry makes from now on, right after it
    // was made (what joins windows of many tools to one service).
    void WhenMade(std::function<void(Tool tool, QWidget& window)> hook) { m_made.push_back(std::move(hook)); }

    // The window made for the tool while it exists, or nullptr.
    QWidget* Window(Tool tool) const;
    // Makes the tool's window, hidden, ahead of its first opening, when
    // none exists; the window, or nullptr for a tool of no window of its own.
    QWidget* Prepare(Tool tool);

    bool Exists(Tool tool) const override;
    bool IsOpen(Tool tool) const override;
    void Open(Tool tool) override;
    void OpenFor(Tool tool, const ToolRequest& request) override;
    void Raise(Tool tool) override;
    void Close(Tool tool) override;

private:
    struct Slot {
        Make make;
        Take take;
        Shown shown;
        QPointer<QWidget> window;
        // The window deleted itself on closing when made; Qt clears the
        // attribute when it schedules the deletion.
        bool deletesOnClose = false;
    };
    Slot& slot(Tool tool) { return m_slots[std::size_t(tool)]; }
    const Slot& slot(Tool tool) const { return m_slots[std::size_t(tool)]; }
    void open(Tool tool, const ToolRequest* request);
    // The tool's window, made when there is none.
    QWidget* made(Tool tool);
    static void destroy(Slot& s);

    std::array<Slot, ToolCount> m_slots;
    std::vector<std::function<void(Tool, QWidget&)>> m_made;
};
