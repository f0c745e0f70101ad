#pragma once
// Readable failures: GoogleTest prints a QString as its text in quotes.
#include <QString>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
