/*
 * Keeps a list of program images as arpeggiator templates, with one copied template beside it, and
 * stores the list as fixed-size records between a start and an end marker. PreLoad_Lib reads the
 * library file, cuts out the marked section and appends its whole records; PreSave_Lib writes the
 * entire list back. SaveAtQuit depends on PreLoad_Lib having run first. Changes to the list emit
 * changed, while Copy touches only the copied template and emits nothing.
 */
#include "arp/ArpTemplateLibrary.h"

#include "files/DataFiles.h"

namespace {
bool markerAt(QByteArrayView data, qsizetype at, const QByteArray& marker) {
    // The range is tested first because sliced must not be called outside the data.
    return at >= 0 && at + marker.size() <= data.size() && data.sliced(at, marker.size()) == marker;
}
}  // namespace

bool ArpTemplateLibrary::Add(const QByteArray& block) {
    const std::optional<ProgramImage> t = ProgramImage::From(block);
    if (!t) return false;
    m_templates.append(*t);
    emit changed();
    return true;
}

bool ArpTemplateLibrary::Delete(qint64 row) {
    if (row < 0 || row >= m_templates.size()) return false;
    m_templates.removeAt(row);
    emit changed();
    return true;
}

void ArpTemplateLibrary::Reset() {
    m_templates.clear();
    emit changed();
}

bool ArpTemplateLibrary::Copy(qint64 row) {
    if (row < 0 || row >= m_templates.size()) return false;
    // The copy is independent of the list, so it can still be pasted after its row is deleted or
    // the list is reset.
    m_copy = m_templates.at(row);
    return true;
}

bool ArpTemplateLibrary::Paste() {
    if (!m_copy) return false;
    m_templates.append(*m_copy);
    emit changed();
    return true;
}

QByteArray ArpTemplateLibrary::Save_Arp_Templates() {
    QByteArray out;
    out.reserve(2 * MarkerSize + RecordSize * m_templates.size());
    out += StartMarker();
    for (const ProgramImage& t : m_templates) out += t.Bytes();
    out += EndMarker();
    return out;
}

// Returns a view into the given text, which must outlive it.
QByteArrayView ArpTemplateLibrary::Section(QByteArrayView text) {
    const QByteArray start = StartMarker(), end = EndMarker();
    const qsizetype open = text.indexOf(start);
    if (open >= 0) {
        const qsizetype from = open + MarkerSize;
        // Looks for the end marker only at whole-record distances from the start marker, so the
        // same bytes occurring inside a record do not end the section early.
        for (qsizetype at = from; at + MarkerSize <= text.size(); at += RecordSize)
            if (markerAt(text, at, end)) return text.sliced(from, at - from);
    }
    // Reached when the start marker is absent or no end marker sits on a record boundary, as with
    // a record cut short.
    return DataFiles::BetweenView(start, end, text);
}

int ArpTemplateLibrary::Load(QByteArrayView text) { return Load_Arp_Templates_Data(Section(text)); }

int ArpTemplateLibrary::Load_Arp_Templates_Data(QByteArrayView records) {
    // Whole division drops an incomplete record at the end. The whole ones are added to the
    // templates already held, not put in their place.
    const qsizetype n = records.size() / RecordSize;
    if (n == 0) return 0;
    m_templates.reserve(m_templates.size() + n);
    for (qsizetype k = 0; k < n; ++k) {
        // Dereferenced without a test: this relies on From accepting every slice of exactly
        // RecordSize bytes.
        m_templates.append(*ProgramImage::From(records.sliced(k * RecordSize, RecordSize)));
    }
    emit changed();
    return int(n);
}

ArpTemplateLibrary::LibraryRead ArpTemplateLibrary::PreLoad_Lib() {
    // Set before the outcome is known, so a failed read also counts as read for SaveAtQuit.
    m_libraryRead = true;
    LibraryRead result;
    const QString path = m_folder + LibraryFile;
    const KeptFiles::Reading file = m_files.Read(path);
    const QString empty = QStringLiteral("The template library starts empty.");
    if (!file.error.isEmpty()) {
        // Held: templates added now are not saved over it.
        m_files.Unreadable(path, file.error, empty);
    } else {
        const QByteArray& text = file.bytes;
        if (text.size() >= LibraryMinimum) result.loaded = Load(text);
        // Bytes the templates and their two markers do not account for (no
        // template at all, stray bytes inside the block, a record cut short,
        // bytes outside the markers): kept before the library is saved again.
        const qsizetype unread = text.size() - (2 * MarkerSize + qsizetype(result.loaded) * RecordSize);
        // An empty file and one with just the two markers, which is how an empty list is saved,
        // are normal and not reported.
        if (result.loaded == 0 && !text.isEmpty() && text != StartMarker() + EndMarker())
            m_files.NotWhole(path, text, QStringLiteral("It holds no templates the editor can read."), empty);
        else if (result.loaded > 0 && unread != 0)
            m_files.NotWhole(path, text,
                             QStringLiteral("It holds %1 besides its whole templates.").arg(KeptFiles::ByteCount(unread)),
                             result.loaded == 1
                                 ? QStringLiteral("Its one whole template was loaded.")
                                 : QStringLiteral("Its %1 whole templates were loaded.").arg(result.loaded));
    }
    result.message = m_files.Untold(path);
    return result;
}

bool ArpTemplateLibrary::PreSave_Lib(QString* why) { return m_files.WriteIn(m_folder, LibraryFile, Save_Arp_Templates(), why); }

bool ArpTemplateLibrary::SaveAtQuit(QString* why) {
    // Before the library was read the list lacks the file's templates, and saving it would
    // overwrite them. Nothing to save counts as success.
    if (!m_libraryRead) return true;
    return PreSave_Lib(why);
}

// Unlike Reset, this also drops the copied template and the read mark, so SaveAtQuit writes
// nothing until PreLoad_Lib runs again.
void ArpTemplateLibrary::ResetForTests() {
    m_templates.clear();
    m_copy.reset();
    m_libraryRead = false;
    emit changed();
}
