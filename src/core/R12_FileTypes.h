#pragma once
// The file types of every open and save dialog and of the program lists that
// take dropped files: nine types, each a display name and one extension
// (none for "Rodazed 12 Banks"), and the Qt filter texts made from them.
#include <QList>
#include <QString>
#include <QStringList>

struct FileType {
    QString Name;
    QString Extension;   // with the leading dot; empty: any file name
    QString MacCreator;  // "PE01" for raw sysex only

    // The file-name pattern the type offers: "*.syx", or "*" without an extension.
    QString Pattern() const;
    bool operator==(const FileType& other) const = default;
};

namespace FileTypes {
inline const FileType Vx_SingleProgram{QStringLiteral("Rodazed 12 Program"), QStringLiteral(".r12p"), {}};
inline const FileType Vx_MainSettings{QStringLiteral("Rodazed 12 Main Settings"), QStringLiteral(".r12m"), {}};
inline const FileType Vx_ProgramBank{QStringLiteral("Rodazed 12 Program Bank"), QStringLiteral(".r12b"), {}};
inline const FileType Vx_Library{QStringLiteral("Rodazed 12 Program Library"), QStringLiteral(".r12l"), {}};
inline const FileType RawSysex{QStringLiteral("Raw Sysex Data"), QStringLiteral(".syx"), QStringLiteral("PE01")};
inline const FileType Vx_AllData{QStringLiteral("Rodazed 12 All Banks Data"), QStringLiteral(".p_12"), {}};
inline const FileType R12_ArpTemplates{QStringLiteral("Rodazed 12 Arp Templates"), QStringLiteral(".r12a"), {}};
inline const FileType Rodazed12Banks{QStringLiteral("Rodazed 12 Banks"), QString(), {}};
inline const FileType BanksCollection{QStringLiteral("Rodazed 12 Banks Collection"), QStringLiteral(".r12_bankcol"), {}};

// The nine types in their order (program, main settings, program bank,
// library, raw sysex, all data, arpeggiator templates, banks, banks
// collection); each entry is the object above.
const QList<const FileType*>& All();

// The Qt filter of one type: "Raw Sysex Data (*.syx)", "Rodazed 12 Banks (*)".
QString Filter(const FileType& type);
// One filter offering every type given: the names joined by ", ", then every
// pattern ("Rodazed 12 Program, Raw Sysex Data (*.r12p *.syx)"). A single type
// gives its own filter.
QString Filter(const QList<FileType>& types);
}  // namespace FileTypes
