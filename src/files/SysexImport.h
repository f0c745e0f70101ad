#pragma once
// Programs from a file of sysex messages into the library: every program
// dump of the instrument (1178 bytes beginning F0 01 2A 02) is unpacked and
// added, after one question, either to the category its own byte 426 names
// (one naming no category 0-30 goes to category 0) or all to the library's
// current category. The bank and program numbers of the dumps are not used.
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <functional>

class Library_Class;

namespace SysexImport {

inline const QString Question = QStringLiteral("Sort bank programs into corresponding library categories?");

// The program dumps among the messages of the data, in order (views into it).
QList<QByteArrayView> ProgramDumps(QByteArrayView data);

enum class Result {
    NoDumps,    // no program dump: nothing asked, nothing added
    Cancelled,  // the question was answered Cancel
    Added,      // every dump was added
    Full,       // they would overfill the library: none was added
};
// ask shows the question and answers 0 Cancel, 1 OK (sort by category),
// 2 NO (all into the current category).
Result Load_To_PrgLibrary(Library_Class& library, QByteArrayView data, const std::function<int(const QString&)>& ask);

// One program file: a 1024-byte image, a 1176-byte edit-buffer dump or a
// 1178-byte program dump, appended to the category its byte 426 names (0-25,
// else 0), which becomes the library's current category.
enum class Single { NotOne, Added, Full };
Single Load_Program_Single_to_Lib(Library_Class& library, QByteArrayView data);

}  // namespace SysexImport
