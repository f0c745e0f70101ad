/*
 * Builds every panel, envelope graph and arpeggiator canvas of the voice editor once, then shows a
 * page by moving and showing the ones it needs and parking the rest off to the left. ArrangeMe
 * drives this: it parks everything, places the page's panels, then sets the graphs and canvases on
 * them and fills those from the edit buffer's image. That order matters, because graphs and
 * canvases take their places from panels already set. The page index and the parked flag together
 * decide whether a repeated request for the same page does any work.
 */
#include "mainwin/EditACon.h"

#include <QPainter>

#include "mainwin/MainLayout.h"
#include "model/Declaration_Module.h"
#include "model/QOR_PROGRAM.h"
#include "model/R12Module.h"

namespace {
constexpr int ParkedLeft = -2000;     // a hidden group panel
constexpr int ParkedGraph = -500;     // a hidden graph or canvas
constexpr int EnvelopeGroups[4] = {3, 5, 9, 10};
constexpr int ProgramBytes = 1024;
constexpr QRgb SurfaceGround = 0x2A2A2A;

// Envelopes are stored interleaved: attack of the filter, amplifier,
// envelope 3 and 4 envelopes at 180-183, decay at 184-187, sustain at
// 188-191, release at 192-195 (layer B 512 higher).
int envelopeIndex(int group) {
    for (int i = 0; i < 4; ++i)
        if (EnvelopeGroups[i] == group) return i;
    // An unlisted group falls back to 0, the filter's slot, so callers pass only 3, 5, 9 or 10.
    return 0;
}
constexpr int EnvelopeBase = 180;
// The two runs adjoin: notes fill 306-337 and velocities 338-369 for layer A.
constexpr int ArpNotes = 306, ArpVelocities = 338, ArpSteps = 32;

// The edit buffer's image, or nullptr while it holds no whole program.
const QByteArray* editImage() {
    const auto& edit = Declaration_Module::EVL_EDIT();
    // The returned pointer borrows the buffer's own array, so it is fetched anew for each load and
    // not kept.
    if (!edit || !edit->HasData() || edit->Data().size() < ProgramBytes) return nullptr;
    return &edit->Data();
}
// Where char is signed, a stored 200 would read as -56; the cast keeps bytes in 0-255.
int byteAt(const QByteArray& image, int pos) { return quint8(image.at(pos)); }
}  // namespace

EditACon::EditACon(SurfaceParts& parts, QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    resize(900, 700);
    // Panels first, then the graphs and canvases that stand on them, so those
    // lie above.
    auto makeA = [&](int g) { m_groupA[g] = parts.MakeGroupPanel(g, 0, this); };
    auto makeB = [&](int g) { m_groupB[g] = parts.MakeGroupPanel(g, 1, this); };
    // HideGroups and ArrangeMe use these panels without a null check, so groups 1-14 must exist
    // for both layers. Group 15 is made for layer A alone.
    for (int g = 1; g <= 15; ++g) makeA(g);
    makeA(MainLayout::HiddenGroup);
    for (int g = 1; g <= 14; ++g) makeB(g);
    makeB(MainLayout::HiddenGroup);
    for (auto& [g, panel] : m_groupA) panel->HideMe();
    for (auto& [g, panel] : m_groupB) panel->HideMe();
    for (int g : EnvelopeGroups) {
        m_envB[g] = parts.MakeEnvelope(g, 1, this);
        m_envA[g] = parts.MakeEnvelope(g, 0, this);
    }
    for (int layer = 0; layer < 2; ++layer) {
        m_grid[layer] = parts.MakeArp(true, layer, this);
        m_bars[layer] = parts.MakeArp(false, layer, this);
    }
    // Each graph learns its four parameters (attack, decay, sustain, release).
    for (int layer = 0; layer < 2; ++layer) {
        for (int g : EnvelopeGroups) {
            EnvelopePart* env = layer == 0 ? EnvA(g) : EnvB(g);
            // For group 9 of layer B this is 180 + 2 + 512 = 694, which puts decay at 698, sustain
            // at 702 and release at 706.
            const int first = EnvelopeBase + envelopeIndex(g) + layer * R12Module::LayerOffset;
            env->InitializePar(first, first + 4, first + 8, first + 12);
            int nrpn[4];
            for (int stage = 0; stage < 4; ++stage) {
                const QorVirCont* d = R12Module::Descriptor(first + 4 * stage);
                // A position without a descriptor is handed on as NRPN 0.
                nrpn[stage] = d ? int(d->NRPN) : 0;
            }
            env->InitializeNR(nrpn[0], nrpn[1], nrpn[2], nrpn[3]);
            env->Widget()->hide();
        }
        m_grid[layer]->Widget()->hide();
        m_bars[layer]->Widget()->hide();
    }
    // A cover in the surface's own colour, which ArrangeMe lays over whatever reaches past the
    // page's right end.
    m_ground = new QWidget(this);
    m_ground->setObjectName(QStringLiteral("SurfaceGround"));
    QPalette ground = m_ground->palette();
    ground.setColor(QPalette::Window, QColor(SurfaceGround));
    m_ground->setPalette(ground);
    m_ground->setAutoFillBackground(true);
    m_ground->hide();
}

EditACon::~EditACon() = default;

namespace {
template <class Map>
auto* member(const Map& map, int index) {
    // find leaves the map unchanged for an absent group and gives the caller nullptr; a found part
    // stays owned by the map.
    auto it = map.find(index);
    return it == map.end() ? nullptr : it->second.get();
}
}  // namespace

GroupPanelPart* EditACon::ParGroupA(int group) const { return member(m_groupA, group); }
GroupPanelPart* EditACon::ParGroupB(int group) const { return member(m_groupB, group); }
EnvelopePart* EditACon::EnvA(int group) const { return member(m_envA, group); }
EnvelopePart* EditACon::EnvB(int group) const { return member(m_envB, group); }
ArpPart* EditACon::Arp_Surf(int layer) const { return layer == 0 || layer == 1 ? m_grid[layer].get() : nullptr; }
ArpPart* EditACon::Arp_Vel(int layer) const { return layer == 0 || layer == 1 ? m_bars[layer].get() : nullptr; }

// Asking again for the page on show returns early, even if the width has changed. To force a new
// layout, change mParGroupIndex or park the groups first.
void EditACon::ArrangeMe(int page) {
    const std::optional<MainLayout::Arrangement> arrangement = MainLayout::Arrange(page, width());
    // A page outside 0-12 is no page: nothing is hidden, stored or switched.
    if (!arrangement) return;
    // The page shown already: nothing to do while the voice editor shows it.
    // Coming back from another view lays it out again (the other view hid
    // its panels), also when the voice editor was brought back first (the
    // page bar's scroll bar does).
    if (page == mParGroupIndex && !isHidden() && !m_groupsParked) return;
    // Stored before the signal, so that a directly connected slot already reads the new page.
    mParGroupIndex = page;
    emit voiceEditorWanted();

    HideGroups();
    // HideGroups has just set this flag. Left set, it would defeat the early return above and
    // every repeated request would lay the page out again.
    m_groupsParked = false;
    for (GroupPanelPart* panel : {ParGroupA(15), ParGroupA(20), ParGroupB(20)}) {
        panel->Widget()->setVisible(false);
        panel->Widget()->move(ParkedLeft, panel->Widget()->y());
    }
    // The graphs are made as children of the surface, not of their panels, so hiding a panel does
    // not hide its graph.
    for (auto* sets : {&m_envA, &m_envB})
        for (int g : {5, 3, 9, 10}) {
            QWidget* w = member(*sets, g)->Widget();
            w->setVisible(false);
            w->move(ParkedGraph, w->y());
        }
    for (int layer = 0; layer < 2; ++layer)
        for (ArpPart* canvas : {Arp_Surf(layer), Arp_Vel(layer)}) {
            canvas->Widget()->setVisible(false);
            canvas->Widget()->move(ParkedGraph, canvas->Widget()->y());
        }

    gLeft = arrangement->strip.gLeft;
    gTopA = arrangement->strip.gTopA;
    gTopB = arrangement->strip.gTopB;

    for (const MainLayout::PanelPlace& place : arrangement->panels) {
        GroupPanelPart* a = ParGroupA(place.group);
        // The sliders group has no layer B panel, hence the null checks on b below.
        GroupPanelPart* b = place.group == MainLayout::SlidersGroup ? nullptr : ParGroupB(place.group);
        if (place.shown) {
            a->ShowMe();
            if (b) b->ShowMe();
        } else {
            a->HideMe();
            if (b) b->HideMe();
        }
        // Hidden panels are positioned too. This must precede the placing of graphs and canvases,
        // which read the panels' coordinates.
        a->setPosition(place.x, place.topA);
        if (b) b->setPosition(place.x, place.topB);
    }
    // Layer A's group 3 answers for groups 3 and 5 of both layers: four graphs are placed and
    // loaded on this one test. Group 9 does the same for 9 and 10.
    if (ParGroupA(3)->IsShown()) {
        placeGraphs(3, 5);
        SetEnvelopesAVL();
        SetEnvelopesBVL();
    }
    if (ParGroupA(9)->IsShown()) {
        placeGraphs(9, 10);
        SetEnvelopesAEV();
        SetEnvelopesBEV();
    }
    if (ParGroupA(14)->IsShown()) arr_GRP_arp();
    // With a width of 900 and seenRight at 760, the cover spans x 760-899. It is raised last
    // because the graphs and canvases were raised before it.
    if (arrangement->seenRight < width()) {
        m_ground->setGeometry(arrangement->seenRight, 0, width() - arrangement->seenRight, height());
        m_ground->show();
        m_ground->raise();
    } else {
        m_ground->hide();
    }
    if (isHidden()) show();
}

// Leaves mParGroupIndex as it is; the parked flag is what makes the next ArrangeMe for that same
// page lay it out again. Groups 15 and 20, the graphs and the canvases are left to ArrangeMe.
void EditACon::HideGroups() {
    for (int g = 1; g <= 14; ++g)
        for (GroupPanelPart* panel : {ParGroupA(g), ParGroupB(g)}) {
            panel->Widget()->setVisible(false);
            panel->Widget()->move(ParkedLeft, panel->Widget()->y());
        }
    m_groupsParked = true;
}

void EditACon::placeGraphs(int group, int lowerGroup) {
    // The graphs of the filter (3) and amplifier (5), or of envelopes 3 (9)
    // and 4 (10), each on its own panel: layer A, then layer B.
    const std::pair<EnvelopePart*, GroupPanelPart*> pairs[4] = {
        {EnvA(group), ParGroupA(group)},
        {EnvA(lowerGroup), ParGroupA(lowerGroup)},
        {EnvB(group), ParGroupB(group)},
        {EnvB(lowerGroup), ParGroupB(lowerGroup)},
    };
    for (const auto& [graph, panel] : pairs) {
        const QRect r = MainLayout::GraphBounds(panel->mLeft(), panel->mTop());
        graph->setBounds(r.x(), r.y(), r.width(), r.height());
        graph->Widget()->setVisible(true);
        graph->Widget()->raise();
    }
}

void EditACon::LastChanged(int lastGroup) {
    const std::optional<int> page = MainLayout::LastChangedPage(lastGroup);
    if (!page) return;
    GroupPanelPart* panel = ParGroupA(lastGroup);
    // isHidden tells only a widget's own state, so a panel can count as shown inside a hidden
    // surface; both are tested before the page switch is skipped.
    if (panel && !panel->Widget()->isHidden() && !isHidden()) return;
    ArrangeMe(*page);
}

void EditACon::setBounds(int left, int top, int width, int height) {
    if (x() != left || y() != top) move(left, top);
    // The parameters hide the width() and height() methods, hence this->.
    if (this->width() != width || this->height() != height) resize(width, height);
}

void EditACon::setEnvelopes(bool layerB, int firstGroup, int secondGroup) {
    const QByteArray* image = editImage();
    // Without a whole program the graphs keep the values they had.
    if (!image) return;
    for (int g : {firstGroup, secondGroup}) {
        EnvelopePart* env = layerB ? EnvB(g) : EnvA(g);
        const int first = EnvelopeBase + envelopeIndex(g) + (layerB ? R12Module::LayerOffset : 0);
        env->SetValueX(1, byteAt(*image, first));
        env->SetValueX(2, byteAt(*image, first + 4));
        // Sustain is a level and sets the height of point 2, while the other three stages set
        // horizontal places. Group 5 of layer A reads 181, 185, 189 and 193.
        env->SetValueY(2, byteAt(*image, first + 8));
        env->SetValueX(4, byteAt(*image, first + 12));
        env->PaintMeP();
        env->ParEnvel();
    }
}

void EditACon::SetEnvelopesAVL() { setEnvelopes(false, 3, 5); }
void EditACon::SetEnvelopesBVL() { setEnvelopes(true, 3, 5); }
void EditACon::SetEnvelopesAEV() { setEnvelopes(false, 9, 10); }
void EditACon::SetEnvelopesBEV() { setEnvelopes(true, 9, 10); }

void EditACon::arr_GRP_arp() {
    GroupPanelPart* panelA = ParGroupA(14);
    // Both layers' canvases are placed from layer A's panel, so that panel must already stand in
    // its final place.
    const int left = panelA->Widget()->x();
    const int top = panelA->Widget()->y();
    panelA->ShowMe();
    for (int layer = 0; layer < 2; ++layer) {
        if (layer == 1) ParGroupB(14)->ShowMe();
        const QRect grid = MainLayout::ArpGridBounds(layer, left, top);
        m_grid[layer]->setBounds(grid.x(), grid.y(), grid.width(), grid.height());
        m_grid[layer]->InitializeMe();
        m_grid[layer]->Widget()->setVisible(true);
        m_grid[layer]->Widget()->raise();
        const QRect bars = MainLayout::ArpBarsBounds(layer, left, top);
        m_bars[layer]->setBounds(bars.x(), bars.y(), bars.width(), bars.height());
        m_bars[layer]->InitializeMe();
        // Runs once both canvases of the layer are initialised, since it fills and paints the two
        // together.
        setArpeggio(layer);
        m_bars[layer]->Widget()->setVisible(true);
        m_bars[layer]->Widget()->raise();
    }
}

void EditACon::setArpeggio(int layer) {
    const QByteArray* image = editImage();
    if (!image) return;
    // These are references to the canvases' own lists, so the writes below change what Paint_Me
    // draws.
    QList<qint64>& notes = m_grid[layer]->Value();
    QList<qint64>& velocities = m_bars[layer]->Value();
    // A list that is too short grows to 33 entries, though only 0-31 are written here.
    if (notes.size() < ArpSteps) notes.resize(ArpSteps + 1);
    if (velocities.size() < ArpSteps) velocities.resize(ArpSteps + 1);
    const int offset = layer * R12Module::LayerOffset;
    for (int i = 0; i < ArpSteps; ++i) {
        // Step 3 of layer B reads its note at 306 + 512 + 3 = 821 and its velocity at 853.
        notes[i] = byteAt(*image, ArpNotes + offset + i);
        velocities[i] = byteAt(*image, ArpVelocities + offset + i);
    }
    m_grid[layer]->Paint_Me();
    m_bars[layer]->Paint_Me();
}

void EditACon::SetArpeggioA() { setArpeggio(0); }
void EditACon::SetArpeggioB() { setArpeggio(1); }

void EditACon::paintEvent(QPaintEvent*) {
    QPainter g(this);
    // The constructor turned off Qt's background erasing, so the whole area has to be filled here.
    g.fillRect(QRect(0, 0, width(), height()), QColor(SurfaceGround));
}
