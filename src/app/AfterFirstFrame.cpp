#include "app/AfterFirstFrame.h"

#include <QEvent>
#include <QThread>
#include <QWidget>

#include "core/KeptFiles.h"
#include "core/WholeFiles.h"
#include "library/ProgramLibrary.h"
#include "phantom/PhantomBanks.h"
#include "phantom/PhantomFile.h"

namespace {
// Programs copied into the library in one turn of the event loop (into a
// category that held programs before the file came in; an empty one takes
// the list the reading thread made as it is): half a megabyte copied into
// memory the system hands out fresh, a millisecond or two (most of it the
// system clearing the new pages).
constexpr qint64 PartRecords = 512;
// A window that is never painted (started hidden or minimised) still gets
// its files.
constexpr int FallbackMs = 1000;
}  // namespace

// What the reading thread hands over; only the main thread reads it, once
// the thread has ended.
struct AfterFirstFrame::Reads {
    std::optional<LibraryFile::AutosaveRead> library;
    std::optional<KeptFiles::Reading> phantom;
};

AfterFirstFrame::AfterFirstFrame(std::function<void(const QString&)> tell, QObject* parent)
    : QObject(parent), m_tell(std::move(tell)), m_reads(std::make_shared<Reads>()) {
    m_parts.setInterval(0);
    connect(&m_parts, &QTimer::timeout, this, [this] {
        if (takeLibraryPart(PartRecords)) finishLibrary();
    });
    m_fallback.setSingleShot(true);
    m_fallback.setInterval(FallbackMs);
    connect(&m_fallback, &QTimer::timeout, this, &AfterFirstFrame::Start);
}

AfterFirstFrame::~AfterFirstFrame() {
    if (m_window) m_window->removeEventFilter(this);
    for (QThread* thread : {m_thread, m_dropping})
        if (thread) thread->wait();
}

void AfterFirstFrame::ReadLibrary(ProgramLibrary& library, const QString& folder) {
    m_library = &library;
    m_libraryFolder = folder;
}

void AfterFirstFrame::ReadPhantomBanks(PhantomBanks& banks, const QString& path) {
    m_phantom = &banks;
    m_phantomPath = path;
}

void AfterFirstFrame::Then(std::function<void()> work) { m_work.push_back(std::move(work)); }

void AfterFirstFrame::Watch(QWidget& window) {
    if (m_started || m_window) return;
    m_window = &window;
    window.installEventFilter(this);
    m_fallback.start();
}

bool AfterFirstFrame::eventFilter(QObject* watched, QEvent* event) {
    // The window's paint event opens the painting of the whole window; the
    // frame is on the screen once that pass has ended, which a call posted
    // now sees.
    if (watched == m_window && event->type() == QEvent::Paint) {
        m_window->removeEventFilter(this);
        QTimer::singleShot(0, this, &AfterFirstFrame::Start);
    }
    return QObject::eventFilter(watched, event);
}

void AfterFirstFrame::Start() {
    if (m_started) return;
    m_started = true;
    m_fallback.stop();
    if (m_window) m_window->removeEventFilter(this);
    const QString folder = m_library ? m_libraryFolder : QString();
    const QString phantomPath = m_phantom ? m_phantomPath : QString();
    const bool library = m_library, phantom = m_phantom;
    // Only the files are touched there.
    m_thread = QThread::create([reads = m_reads, folder, phantomPath, library, phantom] {
        if (phantom) {
            KeptFiles::Reading read;
            read.bytes = WholeFiles::Read(phantomPath, &read.error, PhantomFile::MaxFileSize);
            reads->phantom = std::move(read);
        }
        if (library) reads->library = LibraryFile::ReadAutosave(folder);
    });
    m_thread->setParent(this);
    connect(m_thread, &QThread::finished, this, &AfterFirstFrame::takeIn);
    m_thread->start();
    for (const auto& work : m_work) work();
    m_work.clear();
}

void AfterFirstFrame::takeIn() {
    if (m_done || !m_thread) return;
    m_thread->wait();
    takePhantomBanks();
    if (m_reads->library) {
        if (m_library) m_load.emplace(KeptFiles::Run(), *m_library, std::move(*m_reads->library));
        m_reads->library.reset();
        m_parts.start();
    }
    if (!m_load) done();
}

void AfterFirstFrame::takePhantomBanks() {
    if (!m_reads->phantom) return;
    const KeptFiles::Reading read = std::move(*m_reads->phantom);
    m_reads->phantom.reset();
    if (!m_phantom) return;
    // Banks made before the file came in stay, after the file's.
    QList<std::pair<QByteArray, QByteArray>> made;
    for (int b = 0; b < m_phantom->Count(); ++b) made.append({m_phantom->BankImage(b), m_phantom->Name(b)});
    const QString note = PhantomFile::LoadRead(KeptFiles::Run(), *m_phantom, m_phantomPath, read);
    for (const auto& [image, name] : made) m_phantom->AddBank(image, name);
    if (!note.isEmpty() && m_tell) m_tell(note);
}

bool AfterFirstFrame::takeLibraryPart(qint64 records) {
    if (!m_load || !m_library) return true;
    return m_load->Next(records);
}

void AfterFirstFrame::finishLibrary() {
    m_parts.stop();
    if (m_load && m_library) {
        const LibraryFile::Autosave read = m_load->Finish();
        if (!read.message.isEmpty() && m_tell) m_tell(read.message);
    }
    if (m_load) {
        // What the load still holds (the bytes of a file read whole, up to
        // 128 MB; programs that found no room) goes back to the system on a
        // thread of its own: that takes milliseconds.
        auto* load = new LibraryFile::AutosaveLoad(std::move(*m_load));
        m_load.reset();
        m_dropping = QThread::create([load] { delete load; });
        m_dropping->setParent(this);
        m_dropping->start();
    }
    done();
}

void AfterFirstFrame::Finish() {
    if (m_done) return;
    Start();
    takeIn();
    if (m_load) finishLibrary();
}

void AfterFirstFrame::done() {
    if (m_done) return;
    m_done = true;
}
