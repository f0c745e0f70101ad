#pragma once
// The old names of one program's fields, read and written in place over a
// ProgramImage, the program itself (layer A in bytes 0-511, layer B in bytes
// 512-1023; a layer-B position is its layer-A position + 512). A view owns
// nothing: the image it is made over must outlive it. No interface hands a
// view out: they take ProgramImage, and code that wants an old name makes a
// view where it needs it. Names are byte strings: one byte of the image is one
// character, written and read without conversion.
#include <QByteArray>
#include <QString>

#include "model/CategoryNames.h"
#include "model/ProgramErrors.h"
#include "model/ProgramImage.h"

class QOR_PROGRAM {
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
    explicit QOR_PROGRAM(ProgramImage& image) : m_image(&image) {}
    // The image viewed.
    ProgramImage& Image() const { return *m_image; }

    // --- single bytes ----------------------------------------------------
    // 0-255; throws ImageRangeError for a position outside 0-1023.
    int Byte(int pos) const;
    // Stores the low 8 bits; throws ImageRangeError outside 0-1023.
    void SetByte(int pos, int value);

    // --- names -----------------------------------------------------------
    QByteArray Name() const;              // bytes 402-421, blanks included
    void SetNameA(const QByteArray& name);
    void SetNameB(const QByteArray& name);
    QByteArray trimName() const;
    // Replaces name bytes below 20 by blanks inside the image, then returns
    // the name.
    QByteArray NameCL();

    // --- category --------------------------------------------------------
    // Byte 426 read as 0-25: a value above 25 reads as 0. Changes nothing, so
    // showing a program never edits it.
    int Cat() const;
    // The name of Cat() among the category names given.
    QString Category(const CategoryLabels& names) const;
    // The explicit repair of a stored category above 25: writes 0 into byte
    // 426, then returns Cat(). Called where a program is filed by its
    // category (category lists, the library); never by a display.
    int RepairCat();
    void SetCat(int category);

    // --- layers ----------------------------------------------------------
    QByteArray GetLayerA() const;
    QByteArray GetLayerB() const;
    // A 512-byte block: its bytes 0-401 replace bytes 0-401; name, latch,
    // split point, AB mode and category stay. Other lengths change nothing.
    void SetLayerA(const QByteArray& layer);
    // A 512-byte block replaces bytes 512-1023, then 936 and 937 become 0.
    void SetLayerB(const QByteArray& layer);

    // --- fields and their texts -----------------------------------------
    int GetVoiceLevel(int layer) const;
    bool Arp_ON() const;
    // The layer a template's arpeggiator texts are read from: 0 (A) when its
    // arpeggiator is on or neither is, 1 (B) when only B's is.
    int ArpLayer() const;
    // The value texts of that layer's tempo (256), clock division (298) and
    // arpeggiator mode (294), as their controls show them ("120 bpm").
    QString Arp_Tempo() const;
    QString Arp_ClockDiv() const;
    QString Arp_Mode() const;
    bool is_Unison() const;
    QByteArray is_BPM() const;
    int SplitType() const;
    QByteArray SplitTypeStr() const;
    QByteArray SplitTypeStrP() const;

    // The program dump that writes this program into bank 0-7, slot 0-98:
    // F0 01 2A 02 bank program <1171 packed bytes> F7 (1178 bytes). Throws
    // std::out_of_range for a bank or slot outside the instrument's range.
    QByteArray Format_Program_ROM(int bank, int program) const;

    // --- the patch maker's copies between programs ----------------------
    void Fun_SetLayer(int sourceLayer, int targetLayer, const ProgramImage& source);
    void Fun_SetGroup(int sourceLayer, int targetLayer, int group, const ProgramImage& source);

private:
    void check(int pos) const;

    ProgramImage* m_image;
};
