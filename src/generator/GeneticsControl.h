#pragma once
// The logic of the two generator views, without widgets: the parent
// choosers' bank buttons, breeding with its offspring and top-offspring
// lists, and the morpher with its slider. Programs are heard through the
// Audition the views hand in (the edit-buffer send); the user is told
// through Notice.
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "core/ServiceTimer.h"

#include "generator/GenFilterState.h"
#include "generator/ProgramGenerator.h"
#include "generator/ProgramRowList.h"

class MorphSteps;
class Offspring;
class ProgramStore;
namespace Popup {
class PopupMenu;
}

namespace Generators {
// What the generator views work on (not owned): the programs the choosers
// list, the offspring and the steps of the last morph.
struct Programs {
    ProgramStore& store;
    Offspring& kids;
    MorphSteps& steps;
    // On while the editor loads values itself: the marks ignore the user,
    // and the controls hold it while they load or audition.
    Core::State::Loading& loading;
};

// Sends a program to the instrument's edit buffer, showing it as the edit
// buffer; the callers hold the loading flag around it where they must.
using Audition = std::function<void(const ProgramImage&)>;
using Notice = std::function<void(const QString&)>;

// The bank buttons of a chooser: 0-3 user banks, 4-7 factory banks, 10 the
// programs with the arpeggiator on, 11 one category chosen from the pop-up
// menu, 12 the last offspring (the genetics panel only).
enum ChooserButton : int { Arps = 10, ByCategory = 11, FromKids = 12 };
QString ChooserCaption(int index);
// Fills the list as the button says ("By Category" asks through popups;
// none: the menu counts as dismissed); a dismissed menu, "From Kids" before
// any breeding or an unknown button leave it as it was.
void ChooserFill(ProgramRowList& list, int index, Popup::PopupMenu* popups);

// The settings file of a view when it is shown: the genetics view reads it at
// every showing, the morpher only until a showing has read it. True when the
// blocks were taken in (the filter panel then follows them). A file there but
// unreadable leaves Pref_Loaded as it was, so no save replaces it.
bool ShowSettings(ProgramGenerator& generator, qint64 panel);
// When the view is hidden and at quit: written only once a showing has set
// Pref_Loaded, and never over a file that could not be read (the quit names
// such a file). False only for a failed write, the reason in *why.
bool HideSettings(ProgramGenerator& generator, qint64 panel, QString* why = nullptr);

inline constexpr QLatin1StringView SelectParentsMessage{"Please select Parent 1 and 2!"};

class GeneticsControl : public QObject {
    Q_OBJECT
public:
    GeneticsControl(const Programs& programs, ProgramGenerator& generator, Audition audition, Notice notice,
                    GeneratorRandom::Factory random, QObject* parent = nullptr);

    ProgramRowList& Mom() { return m_mom; }
    ProgramRowList& Dad() { return m_dad; }
    ProgramRowList& KidList() { return m_kids; }
    ProgramRowList& TopList() { return m_top; }
    GenFilterState& Filters() { return m_filters; }

    bool AutoA = true;     // "Auto Audition"
    int kdrow = 0;         // the offspring chosen last
    int torow = 0;         // the top offspring chosen last
    bool Loaded = false;
    bool ArrowVisible = false;

    // The first showing: both parent lists show user bank 1, nothing chosen.
    void OpenMe();
    // Breeds from the chosen parents; with a parent not chosen or its slot
    // without a program, tells the user and changes nothing (false).
    bool Generate(qint64 method);
    // Keeps a copy as the next top offspring; false, keeping nothing, for a
    // full list (the user is told).
    bool AddToTopOf(const ProgramImage& program);
    void AddChosenKid();  // the arrow button
    void ClearTop();      // "Clear"

signals:
    void bred();

private:
    void hear(const ProgramImage* program);

    Programs m_programs;
    ProgramGenerator& m_gen;
    Audition m_audition;
    Notice m_notice;
    GeneratorRandom::Factory m_random;
    GenFilterState m_filters;
    ProgramRowList m_mom, m_dad, m_kids, m_top;
};

class MorpherControl : public QObject {
    Q_OBJECT
public:
    static constexpr int Steps = 100;  // slider 0-100
    static constexpr int GraphLeft = 10, GraphTop = 10, GraphWidth = 607, GraphHeight = 130;

    MorpherControl(const Programs& programs, ProgramGenerator& generator, Audition audition, QObject* parent = nullptr);

    ProgramRowList& A() { return m_a; }
    ProgramRowList& B() { return m_b; }
    GenFilterState& Filters() { return m_filters; }

    int SlidTag = 0;
    bool ResetM = true;  // a new A puts the slider at 0
    bool ResetD = true;  // a new B puts it at 100
    bool Loaded = false;
    int Slider() const { return m_slider; }
    QString LabelT() const { return m_labelT; }
    QString LabelM() const { return m_labelM; }
    QString LabelB() const { return m_labelB; }
    static QString Caption(int value);

    // The first showing: the graph's area, then A = "F1 P 51", B = "F1 P 94",
    // the slider at 41.
    void OpenMe();
    void SetMorphPreset(qint64 bankA, qint64 programA, qint64 bankB, qint64 programB, int position);
    // Morphs the chosen programs anew and sends the step at the position
    // (clamped to 0-100), even when the slider stays; with a list without a
    // chosen row, or a chosen slot without a program, nothing changes.
    bool SetPrograms(int position);
    // The slider moved (the user, or SetPrograms): sends the step under it
    // when it differs from the one sent last, then the graph is due.
    void SetPosition(int position);

signals:
    void sliderMoved(int value);
    void graphDue(int step);
    void labelsChanged();

private:
    void sendStep();

    Programs m_programs;
    ProgramGenerator& m_gen;
    Audition m_audition;
    GenFilterState m_filters;
    ProgramRowList m_a, m_b;
    int m_slider = 0;
    QString m_labelT = QStringLiteral("Morph"), m_labelM = QStringLiteral("Morph"), m_labelB = QStringLiteral("Morph");
};

// The morpher's steps at the instrument's pace. A step offered while nothing
// went out within the last dump's time goes at once; while one is on its
// way, one step at most waits, a newer one replacing it, and goes when that
// time is up. A sweep of the slider so sends a step each dump's time, and
// the instrument holds the last step at most two dumps' time after the
// slider stopped. Counted on a ServiceTimer (tests step it by hand).
class StepPacer : public QObject {
public:
    // The time a dump of so many bytes takes on a MIDI cable (31,250 baud,
    // ten bits a byte), in whole ms rounded up.
    static constexpr int WireMs(int bytes) { return (bytes * 10 * 1000 + 31249) / 31250; }
    // One edit-buffer dump's time.
    static const int DumpMs;

    StepPacer(Audition send, int spacingMs, QObject* parent = nullptr);
    void Offer(const ProgramImage& step);
    bool Waiting() const { return m_waiting.has_value(); }
    // The audition that offers to this pacer.
    Audition Paced();

private:
    void due();

    Audition m_send;
    ServiceTimer m_timer;
    std::optional<ProgramImage> m_waiting;
    bool m_busy = false;
};

}  // namespace Generators
