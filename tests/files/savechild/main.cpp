// Saves the user data file in the preferences folder given as its argument,
// again and again, each time with every program byte set to the number of
// the round (1, 2, ... 255, 1, ...), and reports each finished save as one
// line on standard output. Runs until it is killed.
#include <QCoreApplication>
#include <cstdio>

#include "core/PreferencesFolder.h"
#include "files/FilesState.h"
#include "model/ModelAccess.h"
#include "model/ModelState.h"
#include "model/ProgramFields.h"
#include "files/KeptDataFiles.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) return 2;
    Model::StateScope state;
    Files::StateScope files;
    PreferencesFolder::SetFolderPreference(QString::fromLocal8Bit(argv[1]));
    for (unsigned round = 1;; ++round) {
        const char value = char(round % 255 + 1);
        const ProgramImage program = ProgramImage::From(QByteArray(ProgramImage::Size, value)).value();
        for (int b = 0; b < 4; ++b)
            for (int p = 0; p < 99; ++p) ModelAccess::SetSlot(b, p, program);
        if (!KeptDataFiles::SaveUserData()) return 1;
        std::printf("%d\n", int(static_cast<unsigned char>(value)));
        std::fflush(stdout);
    }
}
