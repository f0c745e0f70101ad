#pragma once
// The file types of every open and save dialog and of the program lists that
// take dropped files: nine types, each a display name and one extension
// (none for "Rodazed 12 Banks"), and the Qt filter texts made from them.
#include <QList>
#include <QString>
#include <QStringList>

struct FileType {
    QLatin1StringView Name;
    QLatin1StringView Extension;   // with the leading dot; empty: any file name
    QLatin1StringView MacCreator;  // "PE01" for raw sysex only

    // The file-name pattern the type offers: "*.syx", or "*" without an extension.
    QString Pattern() const;
    bool operator==(const FileType& other) const = default;
};

namespace FileTypes {
inline constexpr FileType Vx_SingleProgram{QLatin1StringView("Rodazed 12 Program"), QLatin1StringView(".r12p"), {}};
inline constexpr FileType Vx_MainSettings{QLatin1StringView("Rodazed 12 Main Settings"), QLatin1StringView(".r12m"), {}};
inline constexpr FileType Vx_ProgramBank{QLatin1StringView("Rodazed 12 Program Bank"), QLatin1StringView(".r12b"), {}};
inline constexpr FileType Vx_Library{QLatin1StringView("Rodazed 12 Program Library"), QLatin1StringView(".r12l"), {}};
inline constexpr FileType RawSysex{QLatin1StringView("Raw Sysex Data"), QLatin1StringView(".syx"), QLatin1StringView("PE01")};
inline constexpr FileType Vx_AllData{QLatin1StringView("Rodazed 12 All Banks Data"), QLatin1StringView(".p_12"), {}};
inline constexpr FileType R12_ArpTemplates{QLatin1StringView("Rodazed 12 Arp Templates"), QLatin1StringView(".r12a"), {}};
inline constexpr FileType Rodazed12Banks{QLatin1StringView("Rodazed 12 Banks"), {}, {}};
inline constexpr FileType BanksCollection{QLatin1StringView("Rodazed 12 Banks Collection"), QLatin1StringView(".r12_bankcol"), {}};

// The nine types in their order (program, main settings, program bank,
// library, raw sysex, all data, arpeggiator templates, banks, banks
// collection); each entry is the object above.
QList<const FileType*> All();

// The Qt filter of one type: "Raw Sysex Data (*.syx)", "Rodazed 12 Banks (*)".
QString Filter(const FileType& type);
// One filter offering every type given: the names joined by ", ", then every
// pattern ("Rodazed 12 Program, Raw Sysex Data (*.r12p *.syx)"). A single type
// gives its own filter.
QString Filter(const QList<FileType>& types);
}  // namespace FileTypes
