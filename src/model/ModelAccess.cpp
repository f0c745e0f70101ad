/*
 * Gives free functions over the attached model state, plus small text and geometry helpers that
 * need no state. The store and clipboard calls go through Model::Current(), so they throw
 * NoStateError when nothing is attached. EditedProgram and ShowMessage ask Model::Attached()
 * instead and cope with its nullptr, so they can be called before a state exists.
 */
#include "model/ModelAccess.h"

#include "core/R12Sysex.h"
#include "core/Seams.h"
#include "model/ModelEvents.h"
#include "model/ModelState.h"

namespace ModelAccess {

// --- program store -------------------------------------------------------------

std::optional<ProgramImage> Slot(qint64 bank, qint64 program) { return Model::Current().Store().Copy(bank, program); }

bool SetSlot(qint64 bank, qint64 program, const ProgramImage& image) { return Model::Current().Store().Put(bank, program, image); }

bool FillBank(qint64 bank, QByteArrayView bankImage) { return Model::Current().Store().FillBank(bank, bankImage); }

ProgramImage* EditedProgram() {
    Model::State* state = Model::Attached();
    // Ready() is tested before Program() is reached, so callers must check for nullptr even with a
    // state attached.
    return state && state->Edit().Ready() ? &state->Edit().Program() : nullptr;
}

QByteArray& LayerClip() { return Model::Current().Clips().Layer; }

// --- messages ------------------------------------------------------------------

void ShowMessage(const QString& text) {
    if (ModelEvents* events = ModelEvents::Current()) {
        // Tell reports an unconnected signal itself, so its result is dropped here; the lines
        // below serve only the case of no attached state.
        events->Tell(text);
        return;
    }
    Seams::Missing("user messages");
    qCWarning(lcSeams).noquote() << "message not shown:" << text;
}


// --- helpers -----------------------------------------------------------------------

QString UserDataFileName() { return QStringLiteral("vedav12.dat"); }

QString FactoryDataFileName() { return QStringLiteral("vedav12fk.dat"); }

QString FormatPrg(qint64 bank, qint64 program) {
    if (!R12Sysex::ValidBank(bank)) return {};
    // Factory numbers restart at 1: bank 4 gives 4 - 3 = F1, and bank 7 with program 98 reads "F4
    // P 99". Only the bank is checked; the program number is printed as given, plus one.
    const QString prefix = bank < R12Sysex::FirstFactoryBank ? QStringLiteral("U%1 P ").arg(bank + 1) : QStringLiteral("F%1 P ").arg(bank - 3);
    return prefix + QString::number(program + 1);
}

QString FormatBank(qint64 bank) {
    if (!R12Sysex::ValidBank(bank)) return {};
    return bank < R12Sysex::FirstFactoryBank ? QStringLiteral("USER %1").arg(bank + 1) : QStringLiteral("FACTORY %1").arg(bank - 3);
}

QStringList Credits() {
    QStringList c;
    c << QStringLiteral("Special thanks to:") << QString();
    c << QStringLiteral("Anselm Wraxby") << QStringLiteral("Brisa Tolvenak") << QStringLiteral("Corvin Halleday")
      << QStringLiteral("Dagny Ostrowen") << QStringLiteral("Elio Marchetty") << QStringLiteral("Fenna Quastrup")
      << QStringLiteral("Gideon Saarvik") << QStringLiteral("Hanne Loreth") << QStringLiteral("Ivo Perczynski")
      << QStringLiteral("Juna Velterra");
    for (int i = 0; i < 4; ++i) c << QString();
    return c;
}

QByteArray FixedWidth(const QByteArray& text, qint64 width) {
    if (width <= 0) return {};
    // Sizes count bytes, so a cut can split a multi-byte character. At width 3, "ABCDE" becomes
    // "ABC" and "A" gains two blanks.
    if (text.size() > width) return text.left(width);
    if (text.size() < width) return text + QByteArray(width - text.size(), ' ');
    return text;
}

qint64 ClampTo(qint64 value, qint64 low, qint64 high) {
    if (value < low) return low;
    if (value > high) return high;
    return value;
}

QRect CentredFrame(const QSize& window, const QSize& available) {
    // Integer division truncates toward zero, as the real division then cut does.
    const qint64 left = (qint64(available.width()) - window.width()) / 2;
    // Widening to qint64 first keeps the subtraction from overflowing int. A window 1000 high in
    // an area 800 high gives -100, which the clamp turns into 0.
    const qint64 top = (qint64(available.height()) - window.height()) / 2;
    const int y = int(ClampTo(top, 0, available.height()));
    const int x = int(ClampTo(left, 0, available.width()));
    return QRect(QPoint(x, y), window);
}

}  // namespace ModelAccess
