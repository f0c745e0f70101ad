/*
 * Connects the program lists, the generator and the audition callback for the genetics and morpher
 * views. In genetics, the chosen parent rows go to the generator and the offspring list is filled
 * again from the result. In the morpher, a new start, end or exclusion goes through SetPrograms,
 * which makes the steps anew and lets SetPosition send the one under the slider. StepPacer can
 * stand in front of an audition callback to space out what is sent.
 */
#include "generator/GeneticsControl.h"

#include <algorithm>

#include "core/Declarations.h"
#include "core/R12Sysex.h"
#include "model/CategoryNames.h"
#include "model/ModelAccess.h"
#include "model/PopupMenus.h"
#include "generator/MorphSteps.h"
#include "generator/Offspring.h"
#include "model/ProgramStore.h"

namespace Generators {

// Each group of four counts from 1: index 4 gives "F - 1" and index 7 "F - 4". An index without an
// entry gives an empty string.
QString ChooserCaption(int index) {
    if (index >= 0 && index < 4) return QStringLiteral("U - %1").arg(index + 1);
    if (index >= 4 && index < 8) return QStringLiteral("F - %1").arg(index - 3);
    if (index == Arps) return QStringLiteral("Arps");
    if (index == ByCategory) return QStringLiteral("By Category");
    if (index == FromKids) return QStringLiteral("From Kids");
    return {};
}

void ChooserFill(ProgramRowList& list, int index, Popup::PopupMenu* popups) {
    if (index >= 0 && index < 8) return list.FillBank(index);
    if (index == Arps) return list.FillArp();
    if (index == FromKids) {
        list.FillFromKids();
        return;
    }
    if (index != ByCategory || !popups) return;
    // A negative category means that nothing was chosen; the list then keeps its rows.
    const qint64 category = Popup::ChooseCategory(*popups);
    if (category >= 0) list.FillCategory(int(category));
}

// True tells the caller that values came from the file and its controls must be filled again. The
// morpher skips the file once Pref_Loaded is set, while the genetics view reads it at each
// showing. An unreadable file leaves Pref_Loaded as it was, so after a failed first read
// HideSettings writes nothing over it.
bool ShowSettings(ProgramGenerator& generator, qint64 panel) {
    if (panel == ProgramGenerator::MorpherPanel && generator.Pref_Loaded) return false;
    const ProgramGenerator::SettingsLoad result = generator.File_Load_Instance(panel);
    if (result == ProgramGenerator::SettingsLoad::Unreadable) return false;
    generator.Pref_Loaded = true;
    return result == ProgramGenerator::SettingsLoad::Loaded;
}

// True also covers the cases where nothing is written, so it does not prove that a file was saved.
bool HideSettings(ProgramGenerator& generator, qint64 panel, QString* why) {
    if (!generator.Pref_Loaded || generator.SavesHeld(panel)) return true;
    return generator.File_Save_Instance(panel, why);
}

// --- genetics --------------------------------------------------------------------------

GeneticsControl::GeneticsControl(const Programs& programs, ProgramGenerator& generator, Audition audition, Notice notice,
                                 GeneratorRandom::Factory random, QObject* parent)
    : QObject(parent),
      m_programs(programs),
      m_gen(generator),
      m_audition(std::move(audition)),
      m_notice(std::move(notice)),
      m_random(std::move(random)),
      m_filters(generator, programs.loading),
      m_mom(programs.store, programs.kids),
      m_dad(programs.store, programs.kids),
      m_kids(programs.store, programs.kids),
      m_top(programs.store, programs.kids) {
    // A chosen parent, offspring or top offspring is heard when "Auto
    // Audition" is ticked.
    for (ProgramRowList* parent : {&m_mom, &m_dad})
        connect(parent, &ProgramRowList::ACTION, this,
                [this](qint64 bank, qint64 program) { hear(m_programs.store.Image(bank, program)); });
    connect(&m_kids, &ProgramRowList::ACTION, this, [this](qint64, qint64 program) {
        kdrow = int(program);
        hear(m_programs.kids.Kid(kdrow));
    });
    connect(&m_top, &ProgramRowList::ACTION, this, [this](qint64, qint64 program) {
        torow = int(program);
        hear(m_programs.kids.Top(torow));
    });
    // The top list follows the kept programs (one row each, in order).
    connect(&m_programs.kids, &Offspring::topChanged, this, [this] {
        // Only the missing rows are added: with 3 listed and 5 kept, rows 3 and 4 follow. A count
        // below the listed one means the rows are out of date, so the list is emptied and built
        // again from 0.
        const int count = m_programs.kids.TopCount();
        if (count < m_top.ListCount()) m_top.Clear();
        std::vector<ProgramRowList::Row> rows;
        for (int i = m_top.ListCount(); i < count; ++i) rows.push_back({ProgramRowList::TopBank, i});
        m_top.Append(rows);
    });
}

void GeneticsControl::hear(const ProgramImage* program) {
    if (!program || !AutoA) return;
    // The loading flag stays held until the audition callback returns.
    Declarations::LoadingHold hold(m_programs.loading);
    m_audition(*program);
}

void GeneticsControl::OpenMe() {
    Loaded = true;
    m_mom.FillBank(0);
    m_dad.FillBank(0);
}

bool GeneticsControl::Generate(qint64 method) {
    const int mom = m_mom.ListIndex();
    const int dad = m_dad.ListIndex();
    // A chosen row whose slot holds no program counts as no choice.
    if (mom < 0 || dad < 0 || !m_mom.Program(mom) || !m_dad.Program(dad)) {
        m_notice(SelectParentsMessage);
        return false;
    }
    const ProgramRowList::Row a = m_mom.At(mom), b = m_dad.At(dad);
    if (!m_gen.Generate_R12(method, a.bank, a.program, b.bank, b.program, m_random)) {
        m_notice(SelectParentsMessage);
        return false;
    }
    // Reached only after a successful generation, so a refused one leaves the listed rows alone.
    m_kids.Clear();
    m_kids.FillFromKids();
    ArrowVisible = true;
    emit bred();
    return true;
}

bool GeneticsControl::AddToTopOf(const ProgramImage& program) {
    if (!m_programs.kids.KeepTop(program)) {
        m_notice(ModelAccess::TopKidsFullMessage);
        return false;
    }
    return true;
}

void GeneticsControl::AddChosenKid() {
    if (const ProgramImage* kid = m_programs.kids.Kid(kdrow)) AddToTopOf(*kid);
}

void GeneticsControl::ClearTop() { m_programs.kids.ClearTop(); }

// --- morpher ---------------------------------------------------------------------------

MorpherControl::MorpherControl(const Programs& programs, ProgramGenerator& generator, Audition audition, QObject* parent)
    : QObject(parent),
      m_programs(programs),
      m_gen(generator),
      m_audition(std::move(audition)),
      m_filters(generator, programs.loading),
      m_a(programs.store, programs.kids),
      m_b(programs.store, programs.kids) {
    // A new start moves the slider to step 0 if ResetM is set, and a new end moves it to the last
    // step if ResetD is set; otherwise the position stays and only the steps change.
    connect(&m_a, &ProgramRowList::ACTION, this, [this] { SetPrograms(ResetM ? 0 : m_slider); });
    connect(&m_b, &ProgramRowList::ACTION, this, [this] { SetPrograms(ResetD ? Steps : m_slider); });
    connect(&m_filters, &GenFilterState::Changed, this, [this] { SetPrograms(m_slider); });
}

QString MorpherControl::Caption(int value) { return QStringLiteral("%1 %").arg(value); }

void MorpherControl::OpenMe() {
    Loaded = true;
    // The graph's area is set before the preset, because the preset already asks for a graph.
    m_gen.mh_InitializeMe(GraphLeft, GraphTop, GraphWidth, GraphHeight);
    m_a.FillBank(0);
    m_b.FillBank(0);
    SetMorphPreset(4, 50, 4, 93, 41);
}

void MorpherControl::SetMorphPreset(qint64 bankA, qint64 programA, qint64 bankB, qint64 programB, int position) {
    m_a.FillBank(bankA);
    m_b.FillBank(bankB);
    m_a.setListindex(int(programA));
    m_b.setListindex(int(programB));
    // When both rows hold programs, this makes the steps and sends step 0; a preset position of 41
    // then sends step 41 as well. For position 0 the slider is already there, so the other branch
    // only asks for the graph again.
    SetPrograms(0);
    if (position != m_slider)
        SetPosition(position);
    else {
        sendStep();
        emit graphDue(m_slider);
    }
}

namespace {
QString programLabel(qint64 bank, qint64 program, const ProgramImage& image) {
    return ModelAccess::FormatPrg(bank, program) + QStringLiteral("  ") +
           QString::fromLatin1(image.Name()).trimmed();
}
}  // namespace

bool MorpherControl::SetPrograms(int position) {
    const int ra = m_a.ListIndex(), rb = m_b.ListIndex();
    const ProgramImage* a = m_a.Program(ra);
    const ProgramImage* b = m_b.Program(rb);
    // Without both programs nothing changes: labels, steps and slider stay as they were.
    if (!a || !b) return false;
    m_labelT = programLabel(m_a.At(ra).bank, m_a.At(ra).program, *a);
    m_labelM = QStringLiteral(" to -> ");
    m_labelB = programLabel(m_b.At(rb).bank, m_b.At(rb).program, *b);
    emit labelsChanged();
    m_gen.MOM_R12 = *a;
    m_gen.DAD_R12 = *b;
    m_gen.Morph_Function();
    // The step under the slider goes out even when the slider stays.
    SlidTag = -1;
    // -1 lies outside 0 to Steps, so SetPosition does not take the wanted position for the current
    // one. The argument is a copy, so callers can pass m_slider itself.
    m_slider = -1;
    SetPosition(position);
    return true;
}

void MorpherControl::SetPosition(int position) {
    if (position == m_slider) return;
    position = std::clamp(position, 0, Steps);
    // Checked again after the clamp: with the slider at Steps, a request for Steps + 5 becomes
    // Steps and must not signal or send twice.
    if (position == m_slider) return;
    m_slider = position;
    emit sliderMoved(m_slider);
    sendStep();
    emit graphDue(m_slider);
}

void MorpherControl::sendStep() {
    if (m_slider == SlidTag) return;
    // A step not made yet is not sent.
    if (const ProgramImage* step = m_programs.steps.Step(m_slider)) m_audition(*step);
    // Set even when there was no step to send; the same position is tried again only after
    // SetPrograms clears the tag or the slider has moved.
    SlidTag = m_slider;
}

// --- pacing ----------------------------------------------------------------------------

const int StepPacer::DumpMs = WireMs(R12Sysex::EditBufferDumpSize);

StepPacer::StepPacer(Audition send, int spacingMs, QObject* parent)
    : QObject(parent), m_send(std::move(send)), m_timer(spacingMs, [this] { due(); }, this) {}

// The first step goes out at once and starts the wait. During it only the newest offer is kept: of
// 10, 11 and 12, only 12 is sent when the timer fires.
void StepPacer::Offer(const ProgramImage& step) {
    if (m_busy) {
        m_waiting = step;
        return;
    }
    // Set before the send, so that a step offered from within the callback waits its turn.
    m_busy = true;
    m_timer.SetMode(ServiceTimer::Single);
    m_send(step);
}

// With nothing waiting the pacer falls idle and the next offer goes straight out; otherwise the
// kept step is sent and a new wait begins.
void StepPacer::due() {
    if (!m_waiting) {
        m_busy = false;
        return;
    }
    const ProgramImage step = *m_waiting;
    // Emptied before the send, so a step offered during the send is kept for the next round.
    m_waiting.reset();
    m_timer.SetMode(ServiceTimer::Single);
    m_send(step);
}

// The returned function holds this pacer's pointer and must not be called after the pacer is gone.
Audition StepPacer::Paced() {
    return [this](const ProgramImage& step) { Offer(step); };
}

}  // namespace Generators
