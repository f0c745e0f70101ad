#pragma once
// The edit surface (the voice editor): the parameter-group panels of both
// layers on one strip much wider than the window, the envelope graphs on the
// filter, amplifier and envelope 3 and 4 panels, and the arpeggiator note
// grids and velocity bars on the "ARPEGGIATOR" panels. A page is an offset
// into the strip (MainLayout::Arrange); loading the graphs and canvases from
// the edit buffer never sends anything.
#include <QWidget>

#include <array>
#include <map>
#include <memory>

#include "mainwin/SurfaceParts.h"

class EditBuffer;
namespace MainLayout {
struct Arrangement;
}

class VoiceEditSurface : public QWidget {
    Q_OBJECT
public:
    // The edit buffer's program sets the envelope graphs and the
    // arpeggiator canvases.
    VoiceEditSurface(SurfaceParts& parts, const EditBuffer& edit, QWidget* parent);
    ~VoiceEditSurface() override;

    // The members by index, made when first asked for (a page's are made
    // when it is first laid out); nullptr for an index the set lacks.
    GroupPanelPart* ParGroupA(int group);   // 1-15, 20
    GroupPanelPart* ParGroupB(int group);   // 1-14, 20
    EnvelopePart* EnvA(int group);          // 3, 5, 9, 10
    EnvelopePart* EnvB(int group);
    ArpPart* Arp_Surf(int layer);           // 0 layer A, 1 layer B
    ArpPart* Arp_Vel(int layer);
    // A panel or graph (layer 0 A, 1 B) when it is made, else nullptr: one
    // not made yet takes its values from the edit buffer when it is shown.
    GroupPanelPart* MadeGroup(int layer, int group) const;
    EnvelopePart* MadeEnvelope(int layer, int group) const;

    // The page arranged last; -1 before the first.
    int mParGroupIndex = -1;
    std::array<int, 31> gLeft{}, gTopA{}, gTopB{};

    // Lays out page 0-12. A page outside 0-12 changes nothing. The page
    // arranged last is laid out again only when the voice editor is not the
    // view shown, when another view hid its panels since (or mParGroupIndex
    // was changed first).
    void ArrangeMe(int page);
    // Another view takes the edit area: the panels of groups 1-14 of both
    // layers go invisible at left -2000, and the page arranged last is to be
    // laid out again when asked for, however the voice editor comes back.
    void HideGroups();
    // The page of the group of the parameter changed last (the edit
    // buffer's LastGroup), when its layer-A panel is hidden.
    void LastChanged(int lastGroup);

    // Sets each of left, top, width and height that differs.
    void setBounds(int left, int top, int width, int height);

    // The envelope graphs from the edit buffer: 3 and 5 of layer A (AVL) and
    // B (BVL), 9 and 10 of layer A (AEV) and B (BEV).
    void SetEnvelopesAVL();
    void SetEnvelopesBVL();
    void SetEnvelopesAEV();
    void SetEnvelopesBEV();
    // Places, prepares, fills and shows the four arpeggiator canvases on the
    // "ARPEGGIATOR" panels.
    void arr_GRP_arp();
    // The 32 steps of a layer into its grid and bars.
    void SetArpeggioA();
    void SetArpeggioB();

signals:
    // The arrangement is about to lay out a page: the voice editor must be
    // the view shown (R12_FunctionsModule::OrganizeEdit with view 2) and the
    // surface as wide as the window gives the page. A page asked for while
    // this is handled is laid out by the arrangement under way, at the width
    // the surface has once it is handled.
    void voiceEditorWanted();
    // A page was laid out (at the surface's width).
    void pageArranged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Hides what the last page showed and shows the page as arranged.
    void layOut(const MainLayout::Arrangement& arrangement);
    void setEnvelopes(bool layerB, int firstGroup, int secondGroup);
    void setArpeggio(int layer);
    void placeGraphs(int group, int lowerGroup);
    GroupPanelPart* group(int layer, int index);
    EnvelopePart* envelope(int layer, int index);
    ArpPart* canvas(bool grid, int layer);

    SurfaceParts& m_parts;
    const EditBuffer& m_edit;

    std::map<int, std::unique_ptr<GroupPanelPart>> m_groupA, m_groupB;
    std::map<int, std::unique_ptr<EnvelopePart>> m_envA, m_envB;
    std::unique_ptr<ArpPart> m_grid[2], m_bars[2];
    bool m_groupsParked = false;
    // The window is being asked for the voice editor and the page's width.
    bool m_choosingView = false;
    // The surface's ground over what lies right of the page's seen part
    // (MainLayout::Arrangement::seenRight), above the panels.
    QWidget* m_ground = nullptr;
};
