#pragma once
// Programs made for the library's tests, and what a category holds by name.
#include <QByteArray>
#include <QStringList>

#include "library/ProgramLibrary.h"

namespace LibraryPrograms {

// A whole program of fill bytes named name (blank-padded, cut at the name's
// length) in category cat.
inline QByteArray Named(const QByteArray& name, int cat, char fill) {
    QByteArray d(ProgramImage::Size, fill);
    d.replace(ProgramLibrary::NameAt, ProgramLibrary::NameLength, name.leftJustified(ProgramLibrary::NameLength, ' ', true));
    d[ProgramLibrary::CategoryAt] = char(cat);
    return d;
}

// The names of the category's programs in order, blanks trimmed.
inline QStringList Names(const ProgramLibrary& lib, int cat) {
    QStringList out;
    for (qint64 i = 0; i < lib.getCatSize(cat); ++i) out << lib.get_Name(cat, i).trimmed();
    return out;
}

}  // namespace LibraryPrograms
