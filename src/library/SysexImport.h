#pragma once
// Programs from a file of sysex messages into the library. A file holding
// messages of a program dump's length (1178 bytes) is offered with one
// question; every program dump of the instrument among them (F0 01 2A 02) is
// then unpacked and added either to the category its own byte 426 names (one
// naming no category 0-30 goes to category 0) or all to the library's current
// category. The bank and program numbers of the dumps are not used.
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <functional>

class ProgramLibrary;

namespace SysexImport {

inline constexpr QLatin1StringView Question{"Sort bank programs into corresponding library categories?"};

// How many messages of the data have a program dump's length, and those of
// them that are the instrument's program dumps, in order (views into it).
struct DumpSized {
    qsizetype messages = 0;
    QList<QByteArrayView> programDumps;
};
DumpSized DumpSizedMessages(QByteArrayView data);

enum class Result {
    NoDumps,    // no message of a program dump's length: nothing asked, nothing added
    Cancelled,  // the question was answered Cancel
    Added,      // every program dump was added
    NoneAdded,  // the question was answered, but none of the messages was a program dump
    Full,       // they would overfill the library: none was added
};
// ask shows the question and answers 0 Cancel, 1 OK (sort by category),
// 2 NO (all into the current category).
Result Load_To_PrgLibrary(ProgramLibrary& library, QByteArrayView data, const std::function<int(const QString&)>& ask);

// One program file: a 1024-byte image, a 1176-byte edit-buffer dump or a
// 1178-byte program dump, appended to the category its byte 426 names (0-25,
// else 0), which becomes the library's current category.
enum class Single { NotOne, Added, Full };
Single Load_Program_Single_to_Lib(ProgramLibrary& library, QByteArrayView data);

}  // namespace SysexImport
