#pragma once
// The names of the program categories. Programs carry a category 0-25 in byte
// 426; the library keeps names for 31 categories (entries 0-30) and may
// replace names 0-25 with names from its file.
#include <QString>
#include <array>

namespace CategoryNames {

// The default name of category n (0-31); empty outside that range.
QString Default_Category(int n);

// The default names of entries 0-30, entry 31 empty: the names of every run
// until the library names them.
std::array<QString, 32> DefaultLabels();

// The library's current category names (Cat_Label), 32 entries, 31 empty.
// Until the library replaces them they are the defaults.
QString CategoryLabel(int n);
void SetCategoryLabel(int n, const QString& name);
void ResetCategoryLabels();

}  // namespace CategoryNames

// The names the editor has always used.
namespace NewLibrary_Module {
using CategoryNames::CategoryLabel;
using CategoryNames::Default_Category;
using CategoryNames::ResetCategoryLabels;
using CategoryNames::SetCategoryLabel;
}  // namespace NewLibrary_Module
