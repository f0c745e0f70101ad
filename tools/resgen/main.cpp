// Writes the editor's resources folder: the initial program and our own
// pictures. Usage: r12_resgen <output folder>
#include <QDir>
#include <QGuiApplication>
#include <cstdio>

#include "core/WholeFiles.h"
#include "model/InitProgram.h"
#include "core/R12Sysex.h"
#include "generators.h"

namespace resgen {

bool writeFile(const QString& path, const QByteArray& bytes) { return WholeFiles::Write(path, bytes); }

}  // namespace resgen

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: r12_resgen <output folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    // The initial program, as an edit-buffer dump.
    const QByteArray dump = R12Sysex::BuildEditBufferDump(InitProgram::Image());
    bool ok = resgen::writeFile(out.filePath("R12_Basic_Programs.syx"), dump);
    ok = resgen::writeAll(out) && ok;
    if (!ok) {
        std::fprintf(stderr, "failed to write resources into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
