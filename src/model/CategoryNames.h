#pragma once
// The names of the program categories. Programs carry a category 0-25 in byte
// 426; the library keeps names for 31 categories (entries 0-30) and may
// replace names 0-25 with names from its file.
#include <QString>

namespace NewLibrary_Module {

// The default name of category n (0-31); empty outside that range.
QString Default_Category(int n);

// The library's current category names (Cat_Label), 32 entries, 31 empty.
// Until the library replaces them they are the defaults.
QString CategoryLabel(int n);
void SetCategoryLabel(int n, const QString& name);
void ResetCategoryLabels();

}  // namespace NewLibrary_Module
