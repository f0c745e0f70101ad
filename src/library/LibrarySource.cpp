/*
 * Presents one library category as the rows of a program list. The library's signals become the
 * base's announcements: a change of the whole row set is an aboutToReset/wasReset pair, an item
 * changed in place a rowsChanged for its single row.
 */
#include "library/LibrarySource.h"

#include "library/ProgramLibrary.h"

LibrarySource::LibrarySource(const ProgramLibrary& library, QObject* parent)
    : ProgramSource(parent), m_library(&library), m_cat(library.CurrentCat()) {
    connect(&library, &ProgramLibrary::categoryChanged, this, &LibrarySource::categoryChanged);
    connect(&library, &ProgramLibrary::currentChanged, this, [this](int cat) {
        emit aboutToReset();
        // The switch sits between the two signals, so Count and Image answer for the old category
        // until aboutToReset has been heard.
        m_cat = cat;
        emit wasReset();
    });
    connect(&library, &ProgramLibrary::itemChanged, this, [this](int cat, int item) {
        if (cat == m_cat) emit rowsChanged(item, item);
    });
    connect(&library, &ProgramLibrary::namesChanged, this, &LibrarySource::announceAll);
    connect(&library, &QObject::destroyed, this, [this] {
        emit aboutToReset();
        // From here Count gives 0 and Image gives null.
        m_library = nullptr;
        emit wasReset();
    });
}

int LibrarySource::Count() const { return m_library ? int(m_library->getCatSize(m_cat)) : 0; }

const ProgramImage* LibrarySource::Image(int row) const { return m_library ? m_library->Item(m_cat, row) : nullptr; }

ProgramSource::Label LibrarySource::LabelOf(int row) const {
    return row >= 0 && row < Count() ? Label{m_cat, row} : Label{};
}

void LibrarySource::Refresh() {
    emit aboutToReset();
    if (m_library) m_cat = m_library->CurrentCat();
    emit wasReset();
}

void LibrarySource::categoryChanged(int cat) {
    if (cat != m_cat) return;
    emit aboutToReset();
    emit wasReset();
}
