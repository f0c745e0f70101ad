#pragma once
// The names of the program categories. Programs carry a category 0-25 in byte
// 426; the library keeps names for 31 categories (entries 0-30) and may
// replace names 0-25 with names from its file.
#include <QString>
#include <array>

// The names of the 32 categories a list shows, entry 31 empty. The root keeps
// one set (Model::State::CategoryLabels) and the lists read it as they paint,
// so a renamed category shows at the next paint.
using CategoryLabels = std::array<QString, 32>;

namespace CategoryNames {

// The name of category n in names; empty outside 0-31.
inline QString Label(const CategoryLabels& names, int n) { return n >= 0 && n < 32 ? names[size_t(n)] : QString(); }

// The default name of category n (0-31); empty outside that range.
QString Default_Category(int n);

// The default names of entries 0-30, entry 31 empty: the names of every run
// until the library names them.
CategoryLabels DefaultLabels();

// The library's current category names (Cat_Label), 32 entries, 31 empty.
// Until the library replaces them they are the defaults.
QString CategoryLabel(int n);
void SetCategoryLabel(int n, const QString& name);
void ResetCategoryLabels();

}  // namespace CategoryNames
