/*
 * Builds the name-and-pattern texts that Qt file dialogs parse, with both Filter overloads taking
 * their patterns from Pattern, and lists the namespace's constants by address, so those pointers
 * stay good for the whole run.
 */
#include "core/R12_FileTypes.h"

QString FileType::Pattern() const { return QLatin1Char('*') + Extension; }

namespace FileTypes {

QList<const FileType*> All() {
    return {&Vx_SingleProgram, &Vx_MainSettings,  &Vx_ProgramBank, &Vx_Library,     &RawSysex,
            &Vx_AllData,       &R12_ArpTemplates, &Rodazed12Banks, &BanksCollection};
}

QString Filter(const FileType& type) { return type.Name + QStringLiteral(" (") + type.Pattern() + QLatin1Char(')'); }

QString Filter(const QList<FileType>& types) {
    if (types.size() == 1) return Filter(types.front());
    QStringList names, patterns;
    for (const FileType& t : types) {
        names << t.Name;
        // Types sharing an extension add it once, while their names are still all listed.
        if (!patterns.contains(t.Pattern())) patterns << t.Pattern();
    }
    return names.join(QStringLiteral(", ")) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

}  // namespace FileTypes
