#pragma once
// The painting of the morph graph: the columns a generator gathered for one
// morph step (ProgramGenerator::mh_SetGraph), drawn over the picture
// "morphpic.png" into a back buffer of the graph's size and copied onto the
// morpher panel's screen. Each column holds three marks, the start, end and
// step values, as outlines one column wide and 4 pixels high whose top row is
// the value (a higher value sits lower), in the colour of the parameter's
// panel group.
//
// The generator belongs to the run (GeneratorRoot); the graph belongs to the
// panel that shows it.
#include <QImage>

class ProgramGenerator;
class QPainter;

class MorphGraph {
public:
    static constexpr int MarkHeight = 4;

    explicit MorphGraph(ProgramGenerator& generator) : m_generator(generator) {}

    // Places the graph (the generator's mh_InitializeMe) and makes the back
    // buffer of width x height pixels.
    void mh_InitializeMe(int left, int top, int width, int height);
    // Gathers morph step `step` and draws it onto g at 0, 0. False, drawing
    // nothing, when the generator has nothing to show (before a morph, a step
    // outside 0-100, before mh_InitializeMe). With no column the background
    // alone is drawn, so no old marks stay.
    bool mh_SetGraph(QPainter& g, int step);
    // Draws the gathered columns into the back buffer and copies it onto g.
    void mh_PaintGraph(QPainter& g);

    // The back buffer (mh_PPP_image): null until mh_InitializeMe.
    const QImage& BackBuffer() const { return m_back; }

private:
    void drawBackground();
    void drawMarks();

    ProgramGenerator& m_generator;
    QImage m_back;
    QImage m_background;  // "morphpic.png" in the back buffer's format
};
