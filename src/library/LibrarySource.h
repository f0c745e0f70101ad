#pragma once
// The programs of the library's current category; row n is item n, labelled
// (category, item). A change of category or of the category's items shows
// the rows anew (every row new, as a refill); an item changed in place
// repaints its row.
#include "model/ProgramSource.h"

class ProgramLibrary;

class LibrarySource : public ProgramSource {
    Q_OBJECT
public:
    explicit LibrarySource(const ProgramLibrary& library, QObject* parent = nullptr);
    int Count() const override;
    const ProgramImage* Image(int row) const override;
    Label LabelOf(int row) const override;
    void Refresh() override;

private:
    void categoryChanged(int cat);
    const ProgramLibrary* m_library;
    qint64 m_cat = 0;
};
