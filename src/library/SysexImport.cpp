/*
 * Brings programs from sysex data into the library. For a file of many, the messages are cut and
 * sifted first, the question is asked only if some have the size of a dump, and the answer picks
 * how the unpacked images are stored. A single program takes its own path, raw or as a dump, and
 * brings its category with it.
 */
#include "library/SysexImport.h"

#include "core/R12Sysex.h"
#include "library/ProgramLibrary.h"

namespace SysexImport {

DumpSized DumpSizedMessages(QByteArrayView data) {
    QList<QByteArrayView> messages;
    // As many messages as the library can hold programs, and a few more.
    if (!R12Sysex::CutMessages(data, messages, ProgramLibrary::MaxPrograms + R12Sysex::MaxMessagesPerFile)) return {};
    DumpSized sized;
    for (QByteArrayView m : messages) {
        // Checked before the header bytes are read. Messages of this size count even if the header
        // differs, so a file can lead to the question and still end as NoneAdded.
        if (m.size() != R12Sysex::ProgramDumpSize) continue;
        ++sized.messages;
        if (quint8(m[1]) == R12Sysex::Maker && quint8(m[2]) == R12Sysex::Device && quint8(m[3]) == 0x02)
            sized.programDumps << m;
    }
    return sized;
}

Result Load_To_PrgLibrary(ProgramLibrary& library, QByteArrayView data, const std::function<int(const QString&)>& ask) {
    const DumpSized sized = DumpSizedMessages(data);
    if (sized.messages == 0) return Result::NoDumps;
    const int answer = ask ? ask(Question) : 0;
    // Without an ask function the answer is 0, which cancels before the library is touched.
    if (answer != 1 && answer != 2) return Result::Cancelled;
    const QList<QByteArrayView>& dumps = sized.programDumps;
    if (dumps.isEmpty()) return Result::NoneAdded;
    QByteArray images(dumps.size() * ProgramImage::Size, Qt::Uninitialized);
    // Dump k is unpacked into its own slot of the block, at k times the image size.
    for (qsizetype k = 0; k < dumps.size(); ++k) R12Sysex::UnpackDumpInto(dumps[k], images.data() + k * ProgramImage::Size);
    if (answer == 1) return library.AddRecords(images) < 0 ? Result::Full : Result::Added;
    QList<QByteArray> blocks;
    blocks.reserve(dumps.size());
    for (qsizetype k = 0; k < dumps.size(); ++k) blocks << images.sliced(k * ProgramImage::Size, ProgramImage::Size);
    return library.AddItems(blocks, library.CurrentCat()) == 0 ? Result::Full : Result::Added;
}

Single Load_Program_Single_to_Lib(ProgramLibrary& library, QByteArrayView data) {
    QByteArray image;
    if (data.size() == ProgramLibrary::ItemSize)
        image = data.toByteArray();
    else if ((data.size() == 1176 || data.size() == 1178) && quint8(data.front()) == R12Sysex::Start &&
             quint8(data.back()) == R12Sysex::End)
        image = R12Sysex::UnpackDump(data);
    // Catches data of neither form as well as a dump that did not unpack to a full image.
    if (image.size() != ProgramLibrary::ItemSize) return Single::NotOne;
    const int stored = quint8(image[ProgramLibrary::CategoryAt]);
    // A stored category beyond the listed ones falls back to 0.
    const qint64 cat = stored < ProgramLibrary::ListedCategories ? stored : 0;
    if (library.AddItem(image, cat) != ProgramLibrary::Added::Added) return Single::Full;
    // Follows the program to its category only once it is stored; a full library leaves the
    // current one as it was.
    library.SetCurrentCat(cat);
    return Single::Added;
}

}  // namespace SysexImport
