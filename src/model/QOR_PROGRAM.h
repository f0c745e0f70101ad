#pragma once
// One program of the instrument: a 1024-byte image, layer A in bytes 0-511 and
// layer B in bytes 512-1023 (a layer-B position is its layer-A position + 512).
//
// A new program holds no image. Operations that read or write the image throw
// MissingDataError on a program without one, and ImageRangeError when a fixed
// position lies outside a short image. Names are byte strings: one byte of the
// image is one character, written and read without conversion.
#include <QByteArray>
#include <QString>
#include <optional>

#include "model/ProgramErrors.h"

class ProgramImage;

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

    QOR_PROGRAM() = default;
    // A program holding a copy of the image.
    explicit QOR_PROGRAM(const ProgramImage& image);
    // The image as a value; throws InvalidProgramError unless OK().
    ProgramImage Image() const;

    // --- whole program ---------------------------------------------------
    // True when the image holds exactly 1024 bytes; false for a program that
    // holds no image or one of another length. Changes nothing.
    bool OK() const { return m_data && m_data->size() == Size; }
    bool HasData() const { return m_data.has_value(); }
    // A copy of every byte of the image, whatever its length (empty when none).
    QByteArray GetData() const;
    // The image itself, read-only; throws MissingDataError when absent.
    const QByteArray& Data() const;
    void SetData(const QByteArray& image);
    // Copies the bytes in as the image, into the program's own block when it
    // holds one of that length that nothing shares (no allocation then).
    void ReplaceData(QByteArrayView image);
    void CopyFrom(const QOR_PROGRAM& source);
    // Loads the initial program from the resource "R12_Basic_Programs.syx";
    // a missing or unusable resource leaves an empty image (OK false).
    void INITIALIZE();

    // --- single bytes ----------------------------------------------------
    int Byte(int pos) const;              // 0-255
    void SetByte(int pos, int value);     // stores the low 8 bits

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
    // The category name of Cat().
    QString Category() const;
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
    // InvalidProgramError for an image that is not 1024 bytes and
    // std::out_of_range for a bank or slot outside the instrument's range.
    QByteArray Format_Program_ROM(int bank, int program) const;

    // --- the patch maker's copies between programs ----------------------
    void Fun_SetLayer(int sourceLayer, int targetLayer, const QOR_PROGRAM& source);
    void Fun_SetGroup(int sourceLayer, int targetLayer, int group, const QOR_PROGRAM& source);

private:
    QByteArray& data();
    void check(int pos) const;

    std::optional<QByteArray> m_data;
};
