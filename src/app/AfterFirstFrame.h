#pragma once
// What the start leaves for after the main window's first frame: the
// program's banks and then the start of MIDI (Then, in the order given), and
// the library autosave and the phantom banks, whose
// files are read on a thread of their own and then taken in on the main
// thread (the library's programs filed by category on that thread, so that
// a large library never holds up the window: a category still empty takes
// its list whole, one that holds programs already gets the file's a part
// at a time). The lists over the library and the phantom banks follow them
// as they come in, through their signals. Finish takes in at once whatever
// is still on its way: the quit does, before anything is saved, so a file
// not yet taken in is never written over with less.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

#include "core/KeptFiles.h"
#include "library/LibraryFile.h"

class ProgramLibrary;
class PhantomBanks;
class QThread;
class QWidget;

class AfterFirstFrame final : public QObject {
    Q_OBJECT
public:
    // tell shows what the user is to be told of a file (its note).
    explicit AfterFirstFrame(std::function<void(const QString&)> tell, QObject* parent = nullptr);
    ~AfterFirstFrame() override;

    // What is to be done (before Start): the autosave of that folder into
    // the library; the phantom bank file into the store; anything else.
    void ReadLibrary(ProgramLibrary& library, const QString& folder);
    void ReadPhantomBanks(PhantomBanks& banks, const QString& path);
    void Then(std::function<void()> work);

    // Starts once the window's first frame has been painted (or a second
    // after this call, for a window that is never painted).
    void Watch(QWidget& window);
    // Starts now, unless started already.
    void Start();
    // Everything done now: the reads waited for and taken in whole.
    void Finish();
    bool Done() const { return m_done; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Reads;
    void takeIn();
    void takePhantomBanks();
    bool takeLibraryPart(qint64 records);
    void finishLibrary();
    void done();

    std::function<void(const QString&)> m_tell;
    std::vector<std::function<void()>> m_work;
    QPointer<ProgramLibrary> m_library;
    QString m_libraryFolder;
    QPointer<PhantomBanks> m_phantom;
    QString m_phantomPath;
    std::shared_ptr<Reads> m_reads;  // filled by the reading thread
    QThread* m_thread = nullptr;    // reads the files
    QThread* m_dropping = nullptr;  // gives the library file's bytes back
    std::optional<LibraryFile::AutosaveLoad> m_load;
    QTimer m_parts;     // the library's next part
    QTimer m_fallback;  // a window never painted
    QPointer<QWidget> m_window;
    bool m_started = false;
    bool m_done = false;
};
