#include "model/InitProgram.h"

#include "core/ResourceFiles.h"
#include "core/SevenInEight.h"
#include "model/R12ModuleTable.h"

namespace InitProgram {

namespace {

// The neutral value of one layer parameter: oscillator 1 sounds a plain saw
// through an open filter with a usable amp envelope; every modulation,
// delay, LFO and effect amount is off or centred.
int neutralValue(const R12Module::Table::Row& r) {
    switch (r.byte) {
    case 0: case 1: case 2: case 3:      // oscillator pitch: C5
        return 60;
    case 8:                              // oscillator 1 level
        return 110;
    case 12:                             // oscillator 1 shape: sawtooth
        return 1;
    case 56: case 57: case 58: case 59:  // oscillators follow the keyboard
        return 1;
    case 74: case 75:                    // pitch bend: 2 semitones each way
        return 2;
    case 85:                             // low-pass filter open
        return r.max;
    case 93:                             // voice volume
        return 100;
    case 116: case 117: case 118: case 119:  // delay low-pass open
        return r.max;
    case 164: case 165: case 166: case 167:  // delay pan centred
        return 64;
    case 169:                            // amp envelope fully applied
        return r.max;
    case 188: case 189: case 190: case 191:  // sustain
        return 127;
    case 192: case 193: case 194: case 195:  // release
        return 20;
    case 256:                            // tempo
        return 120;
    case 424:                            // split point: C5
        return 60;
    default:
        break;
    }
    // Bipolar amounts sit at their centre (shown as 0).
    switch (r.text) {
    case 21: return 127;
    case 22: return 50;
    case 23: return 64;
    default: break;
    }
    return r.min;
}

}  // namespace

QByteArray Image() {
    QByteArray image(1024, '\0');
    for (const auto& r : R12Module::Table::LayerA()) {
        const char v = char(neutralValue(r));
        image[r.byte] = v;
        image[r.byte + 512] = v;
    }
    const QByteArray name = "Init Program        ";
    image.replace(402, 20, name);
    image.replace(914, 20, name);
    image[425] = 0;  // AB mode normal
    image[426] = 0;  // category
    // Layer B carries no split point or AB mode of its own.
    image[936] = 0;
    image[937] = 0;
    return image;
}

ProgramImage Initial() {
    // The resource is our own; when it is missing or damaged the image built
    // into the program stands in, so there is always an initial program.
    if (std::optional<ProgramImage> image = ProgramImage::From(SevenInEight::UnPackData(ResourceFiles::R12_Basic_Programs())))
        return *image;
    return ProgramImage::From(Image()).value_or(ProgramImage());
}

}  // namespace InitProgram
