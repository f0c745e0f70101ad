#pragma once
// The library's file image, the same bytes for a library file (".r12l") and
// for the autosave "Zu12lib.ini" of the preferences folder:
//
//   "Vedav12 Libr>"  the images of categories 0-30 in order, 1024 bytes each
//   "<Vedav12 Libr"  the names section: for n = 0-30, "CATEGORY" and n in two
//                    digits at least, then the name of category n
//
// Loading appends: each image goes to the category its byte 426 names (one
// naming no category 0-30 goes to category 0), the names of categories 0-25
// are read from the names section (a missing or empty one gives the default
// name), 26-30 keep theirs. Every byte comes from outside and is checked.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <memory>

#include "library/ProgramLibrary.h"

namespace WholeFiles {
class PartReader;
}

namespace KeptFiles {
class Register;
}

namespace LibraryFile {

inline constexpr QLatin1StringView AutosaveName{"Zu12lib.ini"};
// Where an autosave that was not taken whole is kept for the user.
inline constexpr QLatin1StringView SetAsideName{"Zu12lib.ini.bad"};
// A library file never exceeds this: the largest library and 31 long names.
constexpr qint64 MaxFileSize = 26 + 100'000LL * 1024 + 64 * 1024;
// A file image of fewer bytes holds no program.
constexpr qint64 SaveableSize = 1000;

inline constexpr QLatin1StringView FullText{"The library is full."};
inline constexpr QLatin1StringView NothingText{"Nothing to save."};

// The whole file image of the library.
QByteArray Collect(const ProgramLibrary& library);

struct Loaded {
    bool programs = false;  // the data held a program section of at least one image
    qint64 added = 0;       // images added
    bool full = false;      // they would overfill the library: none was added
};
// Appends the programs of a file image and reads its names (only when it
// held programs). Any bytes are taken: short, random or foreign data adds
// nothing and answers programs = false.
Loaded Load(ProgramLibrary& library, QByteArrayView data);

// The name of category n in a names section (the bytes between its header
// and the next one); empty when either header is missing or nothing stands
// between them.
QByteArray NameIn(QByteArrayView names, int n);
// The names section of a file image: the bytes behind the close marker
// that ends its program section (none without a program section).
QByteArrayView NamesOf(QByteArrayView data);
// The names of categories 0-25 from a names section (cut to 20 bytes, bytes
// below 32 as blanks, a missing or empty one the default name); with
// keepRenamed a category whose name is no longer the default keeps it.
void ReadNames(ProgramLibrary& library, QByteArrayView names, bool keepRenamed = false);

// --- the autosave ---------------------------------------------------------------

struct Autosave {
    enum Status {
        Read,       // read and loaded (also the empty library's autosave)
        Missing,    // no file or an empty one: the library starts empty
        SetAside,   // no library image, or more programs than the library takes
                    // (the first that fit are loaded): its bytes were kept
                    // as the .bad file before the next autosave replaces it
        Held,       // could not be read: kept as it is, the library starts
                    // empty and no autosave is written over it this run
    };
    Status status = Missing;
    LibraryFile::Loaded loaded;
    qint64 leftOut = 0;  // programs beyond the library's room, not loaded
    QString message;     // for the user when the file was not taken whole
};
// Loads "Zu12lib.ini" of the folder into the library (core/KeptFiles: a
// file that could not be read whole is never written over). A file of more
// programs than the library takes gives the first that fit. From then on
// every change of the library's programs and names marks the file changed.
// The kept files' register given holds what becomes of the file.
// (AutosaveLoad(files, library, ReadAutosave(folder)).Finish().)
Autosave LoadAutosave(KeptFiles::Register& files, ProgramLibrary& library, const QString& folder);

// The autosave read, its programs filed by category (ProgramLibrary::Filed)
// and not yet in any library. Reading touches nothing but the file: another
// thread may read it. A file laid out as the editor writes it is read a part
// at a time, no image of it made; any other is read whole, and its bytes
// are kept for the case it is set aside.
struct AutosaveRead {
    QString path;
    QString error;         // why a file that is there could not be read
    qint64 size = 0;       // 0 for a missing or empty file
    bool library = false;  // an open marker and a close marker behind it
    bool programs = false;  // a program section of at least one image
    qint64 records = 0;     // the section's whole images, filed or beyond a library's room
    ProgramLibrary::Filed filed;  // the first MaxPrograms of them
    QByteArray names;      // the names section
    QByteArray bytes;      // the whole file, when it was read whole
};
AutosaveRead ReadAutosave(const QString& folder);

// The autosave's programs taken into a library in use, so that a large
// library comes in without holding up the window: a category still empty
// takes the list of the file's programs whole, made on the reading thread;
// into a category that holds programs already they are copied a part at a
// time; the library announces each. What the user made in the library
// meanwhile stays: the file's programs are appended, as many as there is
// room for, and a category the user renamed keeps the user's name. The
// load's own changes are no change of the file; every other change of the
// library from the making of the load on marks it changed
// (core/KeptFiles), so the quit writes it.
class AutosaveLoad {
public:
    AutosaveLoad(KeptFiles::Register& files, ProgramLibrary& library, AutosaveRead read);
    // Takes the next programs in, copying at most `copies` of them; true
    // once every program is in, or no more fit.
    bool Next(qint64 copies);
    // The rest at once, then the category names and what becomes of the file
    // (core/KeptFiles), as LoadAutosave answers.
    Autosave Finish();

private:
    // Whether the load itself is changing the library, and whether anyone
    // else did since the load was made; shared with the library's signals.
    struct Watch {
        bool loading = false;
        bool others = false;
    };
    // Keeps the file's bytes as the .bad file (core/KeptFiles), with the
    // reason and what the library took of it.
    void setAside(const QString& reason, const QString& what);

    KeptFiles::Register* m_files;
    ProgramLibrary* m_library;
    AutosaveRead m_read;
    std::shared_ptr<Watch> m_watch;
    bool m_begun = false;  // the first that fit were chosen
    qint64 m_done = 0;     // programs taken in
};
// Writes the file image as "Zu12lib.ini" of the folder (whole, then renamed)
// when it changed since it was read or last written (else nothing, true),
// unless the file is held. False with the reason in *error.
bool SaveAutosave(KeptFiles::Register& files, const ProgramLibrary& library, const QString& folder,
                 QString* error = nullptr);

// --- library files ---------------------------------------------------------------

// Reads a library file whole (its own size cap). Empty with *error on failure.
QByteArray Read(const QString& path, QString* error = nullptr);
// A library or snapshot file loaded straight from the disk a part at a time,
// so that no image of the whole file (up to 100 MB) is made: the same
// programs and names as Load over the file's bytes, all or none. Taken only
// when the file begins with the open marker and its close marker stands
// where a library file's or a snapshot file's does, after at least one
// program, with at most 64 KB behind it; any other file is left to be read
// whole.
struct InParts {
    enum Result {
        NotTaken,  // not such a file, or it could not be opened: read it whole
        Added,     // every program added, the names read
        Full,      // more programs than the library has room for: none added
        Failed,    // it could not be read through or changed meanwhile: none added
    };
    Result result = NotTaken;
    qint64 added = 0;
    QString message;  // why it Failed
};
InParts LoadInParts(ProgramLibrary& library, WholeFiles::PartReader& file);

enum class Saved { Written, Nothing, Failed };
// Writes the library's image as a file; Nothing (and no file) when the
// library holds no program.
Saved Save(const ProgramLibrary& library, const QString& path, QString* error = nullptr);

}  // namespace LibraryFile
