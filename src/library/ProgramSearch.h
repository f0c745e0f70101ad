#pragma once
// The search list of the "Search" window: the names of the 792 programs of
// the eight banks of the store (8 x 99), taken once when the window opens (a
// snapshot: later renames are not seen), each entry standing for its bank
// and program as bank x 1000 + program. Finding compares whole names without
// regard to case, first entry first, so a name shared by two programs finds
// the lower bank's.
//
// Filling keeps the names as the bytes they are (one block for all); the
// names as strings are made once, when the list is first asked for them.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

class ProgramStore;

class ProgramSearchList {
public:
    // Fills the list for a mode: "4" the names of the eight banks (trimmed);
    // any other mode no entries. The bank is not used.
    void PREPARESEARCH(const ProgramStore& store, qint64 bank, const QString& mode);
    // The first entry equal to the text (case-blind); -1 for none or an
    // empty text. The text is not trimmed.
    qint64 FindSelected(const QString& text) const;
    // Bank and program of an entry; false for an entry that is not there or
    // an empty mode.
    bool At(qint64 index, qint64& bank, qint64& program) const;

    const QString& SearchMode() const { return m_mode; }
    qint64 ListUBound() const { return qint64(m_ids.size()) - 1; }
    const QStringList& ITEMZ() const;
    const QList<qint64>& ENO() const { return m_ids; }

private:
    struct Span {
        quint8 start = 0, length = 0;  // of the trimmed name within its 20 bytes
    };
    QLatin1StringView name(qsizetype index) const;

    QString m_mode;
    QByteArray m_names;  // 20 name bytes per entry, back to back
    std::vector<Span> m_spans;
    QList<qint64> m_ids;
    mutable QStringList m_items;  // made from m_names when first asked for
    mutable bool m_itemsMade = false;
};
