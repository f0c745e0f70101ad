#include "mainwin/VoiceEditSurface.h"

#include <QPainter>
#include <algorithm>
#include <iterator>
#include <utility>

#include "mainwin/MainLayout.h"
#include "model/EditBuffer.h"
#include "model/R12Module.h"

namespace {
constexpr int ParkedLeft = -2000;     // a hidden group panel
constexpr int ParkedGraph = -500;     // a hidden graph or canvas
constexpr int EnvelopeGroups[4] = {3, 5, 9, 10};
constexpr QRgb SurfaceGround = 0x2A2A2A;

// Envelopes are stored interleaved: attack of the filter, amplifier,
// envelope 3 and 4 envelopes at 180-183, decay at 184-187, sustain at
// 188-191, release at 192-195 (layer B 512 higher).
int envelopeIndex(int group) {
    for (int i = 0; i < 4; ++i)
        if (EnvelopeGroups[i] == group) return i;
    return 0;
}
constexpr int EnvelopeBase = 180;
constexpr int ArpNotes = 306, ArpVelocities = 338, ArpSteps = 32;

// The edit buffer's image, or nullptr while it holds no whole program.
const ProgramImage* editImage(const EditBuffer& edit) { return edit.Ready() ? &edit.Program() : nullptr; }
}  // namespace

VoiceEditSurface::VoiceEditSurface(SurfaceParts& parts, const EditBuffer& edit, QWidget* parent)
    : QWidget(parent), m_parts(parts), m_edit(edit) {
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    resize(900, 700);
    // The panels, graphs and canvases of a page are made when it is first
    // laid out; only the panels that never show are made now.
    ParGroupA(MainLayout::HiddenGroup);
    ParGroupB(MainLayout::HiddenGroup);
    m_ground = new QWidget(this);
    m_ground->setObjectName(QStringLiteral("SurfaceGround"));
    QPalette ground = m_ground->palette();
    ground.setColor(QPalette::Window, QColor(SurfaceGround));
    m_ground->setPalette(ground);
    m_ground->setAutoFillBackground(true);
    m_ground->hide();
}

VoiceEditSurface::~VoiceEditSurface() = default;

namespace {
template <class Map>
auto* member(const Map& map, int index) {
    auto it = map.find(index);
    return it == map.end() ? nullptr : it->second.get();
}
bool isGroup(int layer, int group) {
    return (group >= 1 && group <= (layer == 0 ? 15 : 14)) || group == MainLayout::HiddenGroup;
}
bool isEnvelope(int group) { return std::find(std::begin(EnvelopeGroups), std::end(EnvelopeGroups), group) != std::end(EnvelopeGroups); }
}  // namespace

GroupPanelPart* VoiceEditSurface::group(int layer, int index) {
    auto& made = layer == 0 ? m_groupA : m_groupB;
    if (GroupPanelPart* panel = member(made, index)) return panel;
    if (!isGroup(layer, index)) return nullptr;
    auto& panel = made[index] = m_parts.MakeGroupPanel(index, layer, this);
    panel->HideMe();
    panel->Widget()->move(ParkedLeft, panel->Widget()->y());
    // Below the graphs and canvases that stand on the panels.
    panel->Widget()->lower();
    return panel.get();
}

EnvelopePart* VoiceEditSurface::envelope(int layer, int index) {
    auto& made = layer == 0 ? m_envA : m_envB;
    if (EnvelopePart* env = member(made, index)) return env;
    if (!isEnvelope(index)) return nullptr;
    auto& env = made[index] = m_parts.MakeEnvelope(index, layer, this);
    // The graph learns its four parameters (attack, decay, sustain, release).
    const int first = EnvelopeBase + envelopeIndex(index) + layer * R12Module::LayerOffset;
    env->InitializePar(first, first + 4, first + 8, first + 12);
    int nrpn[4];
    for (int stage = 0; stage < 4; ++stage) {
        const ParameterControl* d = m_edit.Params().At(first + 4 * stage);
        nrpn[stage] = d ? int(d->NRPN) : 0;
    }
    env->InitializeNR(nrpn[0], nrpn[1], nrpn[2], nrpn[3]);
    env->Widget()->hide();
    env->Widget()->move(ParkedGraph, env->Widget()->y());
    return env.get();
}

ArpPart* VoiceEditSurface::canvas(bool grid, int layer) {
    if (layer != 0 && layer != 1) return nullptr;
    std::unique_ptr<ArpPart>& made = grid ? m_grid[layer] : m_bars[layer];
    if (!made) {
        made = m_parts.MakeArp(grid, layer, this);
        made->Widget()->hide();
        made->Widget()->move(ParkedGraph, made->Widget()->y());
    }
    return made.get();
}

GroupPanelPart* VoiceEditSurface::ParGroupA(int index) { return group(0, index); }
GroupPanelPart* VoiceEditSurface::ParGroupB(int index) { return group(1, index); }
EnvelopePart* VoiceEditSurface::EnvA(int index) { return envelope(0, index); }
EnvelopePart* VoiceEditSurface::EnvB(int index) { return envelope(1, index); }
ArpPart* VoiceEditSurface::Arp_Surf(int layer) { return canvas(true, layer); }
ArpPart* VoiceEditSurface::Arp_Vel(int layer) { return canvas(false, layer); }

GroupPanelPart* VoiceEditSurface::MadeGroup(int layer, int index) const {
    return member(layer == 0 ? m_groupA : m_groupB, index);
}
EnvelopePart* VoiceEditSurface::MadeEnvelope(int layer, int index) const {
    return member(layer == 0 ? m_envA : m_envB, index);
}

void VoiceEditSurface::ArrangeMe(int page) {
    // A page outside 0-12 is no page: nothing is hidden, stored or switched.
    if (!MainLayout::PageOrigin(page)) return;
    // The page shown already: nothing to do while the voice editor shows it.
    // Coming back from another view lays it out again (the other view hid
    // its panels), also when the voice editor was brought back first (the
    // page bar's scroll bar does).
    if (page == mParGroupIndex && !isHidden() && !m_groupsParked) return;
    mParGroupIndex = page;
    // The window makes the voice editor the view shown and gives the surface
    // the width the page needs; a resize it makes meanwhile asks for the page
    // shown again. That request only names its page: the one under way lays
    // out the page named last, once, at the width the window has decided.
    if (m_choosingView) return;
    m_choosingView = true;
    emit voiceEditorWanted();
    m_choosingView = false;
    layOut(*MainLayout::Arrange(mParGroupIndex, width()));
}

void VoiceEditSurface::layOut(const MainLayout::Arrangement& arrangement) {
    HideGroups();
    m_groupsParked = false;
    for (GroupPanelPart* panel : {MadeGroup(0, 15), MadeGroup(0, 20), MadeGroup(1, 20)}) {
        if (!panel) continue;
        panel->Widget()->setVisible(false);
        panel->Widget()->move(ParkedLeft, panel->Widget()->y());
    }
    for (auto* sets : {&m_envA, &m_envB})
        for (auto& [g, env] : *sets) {
            QWidget* w = env->Widget();
            w->setVisible(false);
            w->move(ParkedGraph, w->y());
        }
    for (int layer = 0; layer < 2; ++layer)
        for (ArpPart* canvas : {m_grid[layer].get(), m_bars[layer].get()}) {
            if (!canvas) continue;
            canvas->Widget()->setVisible(false);
            canvas->Widget()->move(ParkedGraph, canvas->Widget()->y());
        }

    gLeft = arrangement.strip.gLeft;
    gTopA = arrangement.strip.gTopA;
    gTopB = arrangement.strip.gTopB;

    for (const MainLayout::PanelPlace& place : arrangement.panels) {
        // A panel is made when it is first shown.
        const bool hasB = place.group != MainLayout::SlidersGroup;
        GroupPanelPart* a = place.shown ? ParGroupA(place.group) : MadeGroup(0, place.group);
        GroupPanelPart* b = !hasB ? nullptr : place.shown ? ParGroupB(place.group) : MadeGroup(1, place.group);
        for (auto [panel, top] : {std::pair{a, place.topA}, std::pair{b, place.topB}}) {
            if (!panel) continue;
            if (place.shown) panel->ShowMe();
            else panel->HideMe();
            panel->setPosition(place.x, top);
        }
    }
    const auto shown = [this](int g) { return MadeGroup(0, g) && MadeGroup(0, g)->IsShown(); };
    if (shown(3)) {
        placeGraphs(3, 5);
        SetEnvelopesAVL();
        SetEnvelopesBVL();
    }
    if (shown(9)) {
        placeGraphs(9, 10);
        SetEnvelopesAEV();
        SetEnvelopesBEV();
    }
    if (shown(14)) arr_GRP_arp();
    if (arrangement.seenRight < width()) {
        m_ground->setGeometry(arrangement.seenRight, 0, width() - arrangement.seenRight, height());
        m_ground->show();
        m_ground->raise();
    } else {
        m_ground->hide();
    }
    if (isHidden()) show();
    emit pageArranged();
}

void VoiceEditSurface::HideGroups() {
    for (int g = 1; g <= 14; ++g)
        for (GroupPanelPart* panel : {MadeGroup(0, g), MadeGroup(1, g)}) {
            if (!panel) continue;
            panel->Widget()->setVisible(false);
            panel->Widget()->move(ParkedLeft, panel->Widget()->y());
        }
    m_groupsParked = true;
}

void VoiceEditSurface::placeGraphs(int group, int lowerGroup) {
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

void VoiceEditSurface::LastChanged(int lastGroup) {
    const std::optional<int> page = MainLayout::LastChangedPage(lastGroup);
    if (!page) return;
    GroupPanelPart* panel = MadeGroup(0, lastGroup);
    if (panel && !panel->Widget()->isHidden() && !isHidden()) return;
    ArrangeMe(*page);
}

void VoiceEditSurface::setBounds(int left, int top, int width, int height) {
    if (x() != left || y() != top) move(left, top);
    if (this->width() != width || this->height() != height) resize(width, height);
}

void VoiceEditSurface::setEnvelopes(bool layerB, int firstGroup, int secondGroup) {
    const ProgramImage* image = editImage(m_edit);
    if (!image) return;
    for (int g : {firstGroup, secondGroup}) {
        // A graph not made yet is set when its page is first laid out.
        EnvelopePart* env = MadeEnvelope(layerB ? 1 : 0, g);
        if (!env) continue;
        const int first = EnvelopeBase + envelopeIndex(g) + (layerB ? R12Module::LayerOffset : 0);
        env->SetValueX(1, image->Byte(first));
        env->SetValueX(2, image->Byte(first + 4));
        env->SetValueY(2, image->Byte(first + 8));
        env->SetValueX(4, image->Byte(first + 12));
        env->PaintMeP();
        env->ParEnvel();
    }
}

void VoiceEditSurface::SetEnvelopesAVL() { setEnvelopes(false, 3, 5); }
void VoiceEditSurface::SetEnvelopesBVL() { setEnvelopes(true, 3, 5); }
void VoiceEditSurface::SetEnvelopesAEV() { setEnvelopes(false, 9, 10); }
void VoiceEditSurface::SetEnvelopesBEV() { setEnvelopes(true, 9, 10); }

void VoiceEditSurface::arr_GRP_arp() {
    GroupPanelPart* panelA = ParGroupA(14);
    const int left = panelA->Widget()->x();
    const int top = panelA->Widget()->y();
    panelA->ShowMe();
    for (int layer = 0; layer < 2; ++layer) {
        if (layer == 1) ParGroupB(14)->ShowMe();
        canvas(true, layer);
        canvas(false, layer);
        const QRect grid = MainLayout::ArpGridBounds(layer, left, top);
        m_grid[layer]->setBounds(grid.x(), grid.y(), grid.width(), grid.height());
        m_grid[layer]->InitializeMe();
        m_grid[layer]->Widget()->setVisible(true);
        m_grid[layer]->Widget()->raise();
        const QRect bars = MainLayout::ArpBarsBounds(layer, left, top);
        m_bars[layer]->setBounds(bars.x(), bars.y(), bars.width(), bars.height());
        m_bars[layer]->InitializeMe();
        setArpeggio(layer);
        m_bars[layer]->Widget()->setVisible(true);
        m_bars[layer]->Widget()->raise();
    }
}

void VoiceEditSurface::setArpeggio(int layer) {
    const ProgramImage* image = editImage(m_edit);
    // Canvases not made yet are set when their page is first laid out.
    if (!image || !m_grid[layer] || !m_bars[layer]) return;
    QList<qint64>& notes = m_grid[layer]->Value();
    QList<qint64>& velocities = m_bars[layer]->Value();
    if (notes.size() < ArpSteps) notes.resize(ArpSteps + 1);
    if (velocities.size() < ArpSteps) velocities.resize(ArpSteps + 1);
    const int offset = layer * R12Module::LayerOffset;
    for (int i = 0; i < ArpSteps; ++i) {
        notes[i] = image->Byte(ArpNotes + offset + i);
        velocities[i] = image->Byte(ArpVelocities + offset + i);
    }
    m_grid[layer]->Paint_Me();
    m_bars[layer]->Paint_Me();
}

void VoiceEditSurface::SetArpeggioA() { setArpeggio(0); }
void VoiceEditSurface::SetArpeggioB() { setArpeggio(1); }

void VoiceEditSurface::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.fillRect(QRect(0, 0, width(), height()), QColor(SurfaceGround));
}
