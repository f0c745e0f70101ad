/*
 * Holds the program being edited and keeps the parameter descriptors in step with it. Initialize
 * or Load makes the buffer ready; until then, operations that need a whole program throw, do
 * nothing or return early. Apply changes one byte together with its descriptor, while layer and
 * group pastes write the program directly and rely on Show to refresh the descriptors. The two
 * arpeggiator pastes instead hand each byte to the installed ParameterEdits object. Send passes
 * the program on to ModelSenders.
 */
#include "model/EditBuffer.h"

#include <array>
#include <optional>

#include "core/Declarations.h"
#include "core/Seams.h"
#include "model/Clipboards.h"
#include "model/InitProgram.h"
#include "model/ModelState.h"
#include "model/ModelSenders.h"
#include "model/ParameterEdits.h"
#include "model/ProgramErrors.h"
#include "model/ProgramFields.h"
#include "model/R12Module.h"

namespace {

// The arpeggiator settings the arpeggiator paste applies (layer A), before
// the 32 step notes and the 32 step velocities.
constexpr std::array<int, 7> kArpSettings = {294, 295, 296, 297, 298, 299, 300};

constexpr int kLayerSize = ProgramFields::LayerSize;

}  // namespace

EditBuffer::EditBuffer(R12Module::ParamTable& params, Clipboards& clips, Model::State& state)
    : m_params(params), m_clips(clips), m_state(state) {}

// Makes the buffer ready but does not call Show, so the descriptors keep their old values until
// someone does.
void EditBuffer::Initialize() {
    m_program = InitProgram::Initial();
    m_ready = true;
    m_unsent = false;
}

// With the ready mark gone, Apply and Show throw and Send does nothing until Initialize or Load
// runs again.
void EditBuffer::Clear() {
    m_program = ProgramImage();
    m_ready = false;
    m_unsent = false;
}

// Callers run this before their first change, so a throw leaves the program and the descriptors
// untouched.
void EditBuffer::requireReady() const {
    if (!m_ready) throw InvalidProgramError();
}

void EditBuffer::Apply(int index, int value) {
    if (index < 0 || index >= ProgramFields::Size) return;
    // A program without a whole image cannot be shown: refuse before any
    // control has moved.
    requireReady();
    // The program byte, the descriptor and the last group are all set before the signal goes out,
    // so a slot connected to it finds them in agreement.
    ParameterControl& d = m_params.Descriptors[size_t(index)];
    m_program.SetByte(index, value);
    d.setValue(value);
    m_state.Run.CurParNo = int(d.Group);
    emit parameterApplied(index, value);
}

int EditBuffer::LastGroup() const { return m_state.Run.CurParNo; }

void EditBuffer::Show() {
    requireReady();
    // The hold lasts until the function returns, so it also covers the slots that run directly
    // from the shown signal.
    const Declarations::LoadingHold hold;
    // Every descriptor takes the program's byte as it is: no clamping, no
    // text, no repaint. The windows showing them set theirs again.
    for (int i = 0; i < ProgramImage::Size; ++i) m_params.Descriptors[size_t(i)].xValue = m_program.Byte(i);
    emit shown();
}

// A buffer that is not ready is skipped quietly here, whereas Show throws.
void EditBuffer::Send() {
    if (m_ready) ModelSenders::CallEditProgramSender(m_program, false);
}

// The ready mark has to be set before Show, which would otherwise throw.
void EditBuffer::Load(const ProgramImage& program) {
    m_program = program;
    m_ready = true;
    Show();
}

// Show comes first: if it throws because no program is ready, nothing is sent.
void EditBuffer::showAndSend(bool show, bool send) {
    if (show) Show();
    if (send) Send();
}

void EditBuffer::PasteLayer(int layer, bool show, bool send) {
    if (!IsLayerIndex(layer)) return;
    const QByteArray& clip = m_clips.Layer;
    // The layer clipboard is empty until its first copy, so the size test also tells whether there
    // is anything to paste.
    if (clip.size() != kLayerSize) return;  // nothing copied yet
    requireReady();
    ProgramFields program(m_program);
    if (layer == 0)
        program.SetLayerA(clip);
    else
        program.SetLayerB(clip);
    showAndSend(show, send);
}

void EditBuffer::SwapLayers(bool show, bool send) {
    // Layer A keeps its name and layer B takes the whole block, so both
    // layers end with layer A's name: a swap exchanges the sounds and leaves
    // the program's name where it was.
    requireReady();
    // Both layers are copied out before either is written; otherwise the second write would put
    // back the bytes the first had just placed.
    const QByteArray b = m_program.Layer(1).toByteArray();
    const QByteArray a = m_program.Layer(0).toByteArray();
    ProgramFields program(m_program);
    program.SetLayerA(b);
    program.SetLayerB(a);
    showAndSend(show, send);
}

void EditBuffer::PasteArp(int layer, bool show, bool send) {
    if (!IsLayerIndex(layer)) return;
    const ArpClipboard& arp = m_clips.Arp;
    // The size test protects the lookup below, which reaches element 76.
    if (!arp.Filled || arp.Values.size() < Clipboards::ArpValues) return;
    const int offset = kLayerSize * layer;
    Model::ParameterEdits* edits = Seams::Use(m_state.Edits, "parameter edits");
    // Only the target gets the layer offset, because the clipboard is the same for both layers.
    // Byte 300 pasted into layer 1 goes to 812 and takes element 300 - 293 = 7. Without an edits
    // object no byte changes.
    const auto change = [&](int b) {
        if (edits)
            edits->Change(Model::ParameterEdits::Edit{b + offset, arp.Values[b - (ProgramFields::ArpBlockStart - 1)],
                                                      Model::ParameterEdits::Source::ArpPaste});
    };
    for (int b : kArpSettings) change(b);
    for (int k = 0; k < ProgramFields::ArpSteps; ++k) change(ProgramFields::ArpNotes + k);
    for (int k = 0; k < ProgramFields::ArpSteps; ++k) change(ProgramFields::ArpVelocities + k);
    showAndSend(show, send);
}

// Takes the arpeggiator block from another program, each chosen layer from the same layer of the
// source. Bytes that already match are left out, so only real differences become edits.
void EditBuffer::Paste_Arpegio(const ProgramImage& source, bool layerA, bool layerB, bool send) {
    if (!m_ready) return;
    Model::ParameterEdits* edits = Seams::Use(m_state.Edits, "parameter edits");
    if (!edits) return;
    {
        // Written and shown, not sent, unless asked.
        std::optional<Declarations::LoadingHold> quiet;
        // The optional is filled only when nothing is to be sent. It ends with the inner block,
        // before Show takes a hold of its own.
        if (!send) quiet.emplace();
        for (int layer : {0, 1}) {
            if ((layer == 0 && !layerA) || (layer == 1 && !layerB)) continue;
            const int offset = kLayerSize * layer;
            const auto paste = [&](int b) {
                const int value = source.Byte(b + offset);
                if (value != m_program.Byte(b + offset))
                    edits->Change(Model::ParameterEdits::Edit{b + offset, value,
                                                              Model::ParameterEdits::Source::ArpTemplate});
            };
            for (int b : kArpSettings) paste(b);
            for (int b = ProgramFields::ArpNotes; b <= ProgramFields::ArpBlockEnd; ++b) paste(b);
        }
    }
    Show();
}

void EditBuffer::PasteGroup(int layer, int group, bool show, bool send) {
    if (!IsLayerIndex(layer)) return;
    if (GroupClipboard* clip = m_clips.OfGroup(group)) {
        if (!clip->Filled) return;  // nothing copied yet
        requireReady();
        const int offset = kLayerSize * layer;
        // The arpeggiator clipboard has the tempo in element 0 and the block from element 1, so it
        // cannot use the position list that serves the other groups.
        if (group == Clipboards::ArpGroup) {
            const ArpClipboard& arp = m_clips.Arp;
            if (arp.Values.size() < Clipboards::ArpValues) return;
            // The tempo only when the copy took one.
            if (arp.TempoFilled) m_program.SetByte(ProgramFields::Tempo + offset, int(arp.Values[0]));
            for (int b = ProgramFields::ArpBlockStart; b <= ProgramFields::ArpBlockEnd; ++b)
                m_program.SetByte(b + offset, int(arp.Values[b - (ProgramFields::ArpBlockStart - 1)]));
        } else {
            const QList<int> positions = R12Module::GroupPositions(layer, group);
            // Copy and paste both follow the table's order, so value k goes to position k even in
            // the other layer, or from envelope 3 to envelope 4. The smaller count keeps both
            // lists within bounds if their lengths differ.
            const qsizetype n = qMin(positions.size(), clip->Values.size());
            for (qsizetype k = 0; k < n; ++k) m_program.SetByte(positions[k], int(clip->Values[k]));
        }
    }
    showAndSend(show, send);
}
