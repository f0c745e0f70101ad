#pragma once
// The byte positions of a program's fields, and the old names of the edits
// and texts that go beyond reading a byte, made in place over a ProgramImage,
// the program itself (layer A in bytes 0-511, layer B in bytes 512-1023; a
// layer-B position is its layer-A position + 512). A view owns nothing: the
// image it is made over must outlive it. No interface hands a view out: they
// take ProgramImage, and code that wants an old name makes a view where it
// needs it. Names are byte strings: one byte of the image is one character.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include "model/ProgramImage.h"

class ProgramFields {
public:
    static constexpr int Size = 1024;
    static constexpr int LayerSize = 512;
    static constexpr int NameA = 402;       // 402-421, 20 bytes blank-padded
    static constexpr int NameB = 914;       // 914-933
    static constexpr int NameLength = 20;
    static constexpr int VoiceVolume = 93;  // + 512 for layer B
    static constexpr int Tempo = 256;
    static constexpr int Unison = 257;
    static constexpr int ArpBlockStart = 294;  // 294-369
    static constexpr int ArpBlockEnd = 369;
    static constexpr int ArpMode = 294;
    static constexpr int ArpOn = 296;
    static constexpr int ArpClockDiv = 298;
    static constexpr int ArpNotes = 306;       // 306-337
    static constexpr int ArpVelocities = 338;  // 338-369
    static constexpr int ArpSteps = 32;
    static constexpr int Latch1 = 422;
    static constexpr int Latch2 = 423;
    static constexpr int SplitPoint = 424;
    static constexpr int ABMode = 425;
    static constexpr int CategoryByte = 426;
    static constexpr int MaxCategory = 25;

    // A view of the image (never a copy).
    explicit ProgramFields(ProgramImage& image) : m_image(&image) {}
    // The image viewed.
    ProgramImage& Image() const { return *m_image; }

    // --- names and category ----------------------------------------------
    // Cut or padded with blanks to 20 bytes.
    void SetNameA(const QByteArray& name);
    void SetNameB(const QByteArray& name);
    // 0-25; anything else files the program under 0.
    void SetCat(int category);

    // --- layers ----------------------------------------------------------
    // A 512-byte block: its bytes 0-401 replace bytes 0-401; name, latch,
    // split point, AB mode and category stay. Other lengths change nothing.
    void SetLayerA(QByteArrayView layer);
    // A 512-byte block replaces bytes 512-1023, then 936 and 937 become 0.
    void SetLayerB(QByteArrayView layer);

    // --- arpeggiator texts -----------------------------------------------
    // The value texts of the tempo (256), clock division (298) and
    // arpeggiator mode (294) of the layer whose arpeggiator is on (A when
    // both or neither are), as their controls show them ("120 bpm").
    QString Arp_Tempo() const;
    QString Arp_ClockDiv() const;
    QString Arp_Mode() const;

    // --- the patch maker's copies between programs ----------------------
    void Fun_SetLayer(int sourceLayer, int targetLayer, const ProgramImage& source);
    void Fun_SetGroup(int sourceLayer, int targetLayer, int group, const ProgramImage& source);

private:
    // The layer the arpeggiator texts are read from.
    int arpLayer() const;

    ProgramImage* m_image;
};
