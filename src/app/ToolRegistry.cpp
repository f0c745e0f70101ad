#include "app/ToolRegistry.h"

#include "controls/WindowForward.h"
#include "core/Seams.h"

ToolRegistry::~ToolRegistry() {
    for (Slot& s : m_slots) destroy(s);
}

void ToolRegistry::destroy(Slot& s) {
    delete s.window.data();
    s.window.clear();
}

void ToolRegistry::Register(Tool tool, Make make, Take take) {
    Slot& s = slot(tool);
    destroy(s);
    s = Slot{std::move(make), std::move(take), {}, {}};
}

void ToolRegistry::Register(Tool tool, Shown shown) {
    Slot& s = slot(tool);
    destroy(s);
    s = Slot{{}, {}, std::move(shown), {}};
}

void ToolRegistry::Unregister(Tool tool) {
    Slot& s = slot(tool);
    destroy(s);
    s = Slot{};
}

QWidget* ToolRegistry::Window(Tool tool) const { return slot(tool).window.data(); }

bool ToolRegistry::Exists(Tool tool) const {
    const Slot& s = slot(tool);
    return s.make || s.shown.show;
}

bool ToolRegistry::IsOpen(Tool tool) const {
    const Slot& s = slot(tool);
    if (s.make) return s.window && s.window->isVisible();
    return s.shown.isShown && s.shown.isShown();
}

void ToolRegistry::Open(Tool tool) { open(tool, nullptr); }

void ToolRegistry::OpenFor(Tool tool, const ToolRequest& request) { open(tool, &request); }

void ToolRegistry::open(Tool tool, const ToolRequest* request) {
    Slot& s = slot(tool);
    if (s.shown.show) {
        s.shown.show();
        return;
    }
    if (!s.make) {
        // The commands never offer it; anything else that asks is told.
        Seams::Missing("a tool window");
        return;
    }
    // A window closed for good goes at the next turn of the event loop: one
    // opened again before then is a new one, never the one on its way out.
    if (s.window && s.deletesOnClose && !s.window->testAttribute(Qt::WA_DeleteOnClose)) s.window.clear();
    made(tool);
    // The window may go while it is given its request (it refuses it).
    if (s.window && request && s.take) s.take(*s.window, *request);
    if (QWidget* w = s.window.data()) WindowForward::Bring(*w);
}

QWidget* ToolRegistry::made(Tool tool) {
    Slot& s = slot(tool);
    if (!s.window) {
        s.window = s.make();
        for (const auto& hook : m_made)
            if (s.window) hook(tool, *s.window);
        s.deletesOnClose = s.window && s.window->testAttribute(Qt::WA_DeleteOnClose);
    }
    return s.window.data();
}

QWidget* ToolRegistry::Prepare(Tool tool) {
    return slot(tool).make ? made(tool) : nullptr;
}

void ToolRegistry::Raise(Tool tool) {
    if (!IsOpen(tool)) return;
    Slot& s = slot(tool);
    if (s.shown.show) {
        s.shown.show();
        return;
    }
    WindowForward::Bring(*s.window);
}

void ToolRegistry::Close(Tool tool) {
    Slot& s = slot(tool);
    if (s.window)
        s.window->close();
    else if (s.shown.hide)
        s.shown.hide();
}
