/*
 * Builds the buttons and X/Y pads of the generator panels and carries a pad's record to and from
 * the generator's PadBlock. A change in the pad runs through recordChanged into StorePad;
 * PadFromFile goes the other way.
 */
#include "generator/PanelButtons.h"

#include <QWidget>
#include <algorithm>

#include "generator/PadControl.h"
#include "controls/CommandButton.h"
#include "generator/ProgramGenerator.h"

namespace GeneticsLook {

CommandButton* PanelButton(QWidget* parent, const QString& caption, const QRect& place, qint64 index) {
    auto* b = new CommandButton(parent);
    b->setGeometry(place);
    b->Index = index;
    b->Prepare();
    b->SetMe(caption, 9999, 202);
    return b;
}

void Place(QWidget& panel, int left, int top, int width, int height) {
    if (panel.x() != left || panel.y() != top) panel.move(left, top);
    if (panel.width() != width || panel.height() != height) panel.resize(width, height);
}

PadControl* EmbeddedPad(QWidget* parent, const PadControl::Parts& parts, ProgramGenerator& generator, const QRect& place) {
    auto* pad = new PadControl(parts, parent);
    pad->setGeometry(place);
    // The pad is also the connection's context, so the link ends with it. The generator is held by
    // reference and must outlive the pad.
    QObject::connect(pad, &PadControl::recordChanged, pad, [pad, &generator] { StorePad(*pad, generator); });
    return pad;
}

void StorePad(const PadControl& pad, ProgramGenerator& generator) {
    const QByteArray record = pad.SavePad();
    // Cleared first, so a record shorter than the block is followed by zeros, not by the tail of
    // an earlier one.
    generator.PadBlock.fill(0);
    std::copy_n(record.constData(), std::min<qsizetype>(record.size(), qsizetype(generator.PadBlock.size())),
                reinterpret_cast<char*>(generator.PadBlock.data()));
}

void PadFromFile(PadControl& pad, const ProgramGenerator& generator) {
    pad.LoadPad(QByteArray(reinterpret_cast<const char*>(generator.PadBlock.data()), qsizetype(generator.PadBlock.size())));
}

}  // namespace GeneticsLook
