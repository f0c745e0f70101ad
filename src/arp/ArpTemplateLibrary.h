#pragma once
// The arpeggiator templates of the run: whole programs kept for the
// arpeggiator settings they carry, in the order they were added, and the
// template clipboard. The collection is a model: the template grid follows
// its changed() signal, and nothing here knows a window.
//
// The template block, the whole content of a ".r12a" file and of the state
// file "Zu12arplib.ini":
//   0            "Zu12ArpTempl>"
//   13           N records of 1024 program bytes, in collection order
//   13 + 1024 N  "<Zu12ArpTempl"
// A reader takes the first end marker that stands on a record boundary after
// the start marker, so a program whose name holds the end marker does not cut
// a block this writer made; a block without one is cut at the first end
// marker found from its 15th byte on. Whole records are loaded; the rest is
// dropped.
//
// The composition root owns one; it serves the file code's template seam
// (FileHooks::ArpTemplates) for the ".r12a" files, and hands it the kept-file
// register and the folder of the library file.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QObject>
#include <QString>
#include <optional>

#include "core/KeptFiles.h"
#include "model/ProgramImage.h"
#include "protocol/FileServices.h"

class ArpTemplateLibrary final : public QObject, public FileHooks::ArpTemplates {
    Q_OBJECT
public:
    static constexpr int RecordSize = ProgramImage::Size;
    static constexpr int MarkerSize = 13;
    // The state file of the preferences folder, and the name a file not
    // read whole is kept under before the library replaces it.
    static constexpr QLatin1StringView LibraryFile{"Zu12arplib.ini"};
    static constexpr QLatin1StringView LibraryBackup{"Zu12arplib.ini.bad"};
    // A library file shorter than this is not read.
    static constexpr int LibraryMinimum = 100;

    static QByteArray StartMarker() { return QByteArrayLiteral("Zu12ArpTempl>"); }
    static QByteArray EndMarker() { return QByteArrayLiteral("<Zu12ArpTempl"); }

    // files: the register the library file is read and written through;
    // folder: the folder it lives in, ending in "/". Both outlive the
    // templates.
    ArpTemplateLibrary(KeptFiles::Register& files, QString folder) : m_files(files), m_folder(std::move(folder)) {}

    // --- the collection ------------------------------------------------------
    qint64 ARP_COL_count() const override { return m_templates.size(); }
    // Template i, 0 to ARP_COL_count() - 1.
    const ProgramImage& Template(qint64 i) const { return m_templates.at(i); }
    // The template clipboard: a copy of a template, or none.
    const std::optional<ProgramImage>& ARP_COPY() const { return m_copy; }

    // A template holding a copy of a whole 1024-byte image at the end; any
    // other block is refused (false), the collection unchanged.
    bool Add(const QByteArray& block);
    // Removes template `row`; false (nothing changed) for a row outside the
    // collection.
    bool Delete(qint64 row);
    // Empties the collection (the clipboard stays).
    void Reset();
    // A copy of template `row` onto the clipboard; false for a row outside.
    bool Copy(qint64 row);
    // A copy of the clipboard's template at the end; false when it is empty.
    bool Paste();

    // --- the template block ----------------------------------------------------
    QByteArray Save_Arp_Templates() override;
    // Finds the block in a file's whole content and appends its records.
    void Load_Arp_Templates(const QByteArray& text) override { Load(text); }
    // The same, giving the number of templates appended.
    int Load(QByteArrayView text);
    // Appends the whole records of a block's content (without its markers).
    int Load_Arp_Templates_Data(QByteArrayView records);
    // The records of the block in a file's content (see above); empty when
    // there is none.
    static QByteArrayView Section(QByteArrayView text);

    // --- the library file --------------------------------------------------------
    // What reading the library told.
    struct LibraryRead {
        int loaded = 0;
        QString message;  // for the user; empty when all went well
    };
    // PreLoad_Lib: appends the templates of "Zu12arplib.ini" (a file of at
    // least 100 bytes). A file that holds anything but the template block
    // of the templates it gave (no template, other than the empty block;
    // stray bytes inside the block, a record cut short, bytes outside the
    // markers) is first kept as "Zu12arplib.ini.bad" and the message says
    // so; a file that can't be read is left as it is (the library then
    // writes nothing over it) and the message says why (core/KeptFiles).
    // From here on the library is written at quit.
    LibraryRead PreLoad_Lib();
    // PreSave_Lib: the templates as the whole library file (an empty
    // collection too). False, with the reason in *why, when not written.
    bool PreSave_Lib(QString* why = nullptr);
    // The quit's write: PreSave_Lib once the library was read this run (its
    // window was made), else nothing (true). A library file that could not
    // be read, or whose content could not be kept, is not written over
    // (false).
    bool SaveAtQuit(QString* why = nullptr);
    bool LibraryOpened() const { return m_libraryRead; }

    // Everything as new: no template, an empty clipboard, the library not
    // read (tests).
    void ResetForTests();

signals:
    // The templates changed (added, removed, emptied, loaded).
    void changed();

private:
    KeptFiles::Register& m_files;
    const QString m_folder;
    QList<ProgramImage> m_templates;
    std::optional<ProgramImage> m_copy;
    bool m_libraryRead = false;
};
