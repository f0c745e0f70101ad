#pragma once
// The presets of one X/Y pad: 11 factory presets, then the user presets
// added by loading pad records. A preset names four generator rows (A-X,
// B-X, A-Y, B-Y; -1 for none). The current preset outlives the run as a
// 100-byte pad record:
//
//   0-59   the name, UTF-8, cut at a character boundary within 60 bytes;
//          zeros after it
//   60-61  A-X row, big-endian (FF FF none); 70-71 A-Y; 80-81 B-X; 90-91 B-Y
//   the other bytes 0 as written, ignored when read
//
// A reader ignores a record of fewer than 100 bytes, takes the name up to
// the last nonzero byte of 0-59 (invalid UTF-8 read leniently) and a row
// above 10000 as none. A row beyond the generator's list is kept as read
// and drives nothing (its position is -1).
#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include "generator/ProgramGenerator.h"

class PadPresets {
public:
    static constexpr int RecordSize = 100;

    PadPresets();

    // Appends a preset.
    void AddPreset(const QString& name, qint64 xa, qint64 xb, qint64 ya, qint64 yb);
    // The index of the last preset (10 with the factory presets only).
    qint64 Size() const { return qint64(m_name.size()) - 1; }
    // Appends the 11 factory presets.
    void Factory();
    void PST_Clear();
    qint64 PST_Factory_Size = -1;
    qint64 Cur_Pad = 0;

    // The list of presets shown at (x, y) with the popups: the index chosen,
    // -1 when dismissed.
    qint64 Select_Preset(Popup::PopupMenu* popups, qint64 x, qint64 y) const;
    // The menu of Select_Preset: preset k tagged k.
    Popup::MenuItem Menu() const;

    // The user presets as fixed-width text: per preset the name brought to
    // 100 bytes and the A-X, B-X, A-Y, B-Y rows as four digits, the whole
    // brought to 300 bytes; "" with no user preset.
    QByteArray CollectXYPresets() const;
    // The record of the current preset.
    QByteArray Pad_Collect() const;
    // The record a preset loaded from the record gives back when it is
    // written (empty for a short record): the record itself when a reader
    // takes every byte of it; else what the reader skipped or could not
    // take (bytes the fields do not use, bytes past the record, a row above
    // 10000, a name that is no UTF-8) is not in it.
    static QByteArray AsWritten(const QByteArray& record);
    // Overwrites preset index (0 to Size) with the record; nothing for a
    // short record or an index outside the list.
    void Pad_Apply(const QByteArray& record, qint64 index);
    // Appends the record as a preset and makes it current; nothing for a
    // short record.
    void Pad_Add(const QByteArray& record);

    // The layer-A byte position of the current preset's rows, -1 for none
    // or a row beyond the generator's list.
    qint64 Par_Pad_XA() const { return position(get_Pad_XA()); }
    qint64 Par_Pad_XB() const { return position(get_Pad_XB()); }
    qint64 Par_Pad_YA() const { return position(get_Pad_YA()); }
    qint64 Par_Pad_YB() const { return position(get_Pad_YB()); }

    QString get_Pad_Name() const;
    qint64 get_Pad_XA() const { return row(m_xa); }
    qint64 get_Pad_XB() const { return row(m_xb); }
    qint64 get_Pad_YA() const { return row(m_ya); }
    qint64 get_Pad_YB() const { return row(m_yb); }
    void set_Pad_XA(qint64 r) { setRow(m_xa, r); }
    void set_Pad_XB(qint64 r) { setRow(m_xb, r); }
    void set_Pad_YA(qint64 r) { setRow(m_ya, r); }
    void set_Pad_YB(qint64 r) { setRow(m_yb, r); }
    // The current preset; an index outside the list is not taken.
    void set_CurPad(qint64 index);

    // The generator rows (descriptions, positions, the parameter menu).
    const ProgramGenerator& GPC() const { return m_gpc; }

    // The name's bytes cut at a UTF-8 character boundary within max bytes.
    static QByteArray CutUtf8(const QByteArray& bytes, int max);

private:
    struct Parsed {
        QString name;
        qint64 xa, ya, xb, yb;
    };
    static bool parse(const QByteArray& record, Parsed& out);
    static QByteArray collect(const Parsed& preset);
    bool current() const { return Cur_Pad >= 0 && Cur_Pad < m_name.size(); }
    qint64 row(const QList<qint64>& list) const { return current() ? list[Cur_Pad] : -1; }
    void setRow(QList<qint64>& list, qint64 r) {
        if (current()) list[Cur_Pad] = r;
    }
    qint64 position(qint64 r) const;

    QList<QString> m_name;
    QList<qint64> m_xa, m_xb, m_ya, m_yb;
    ProgramGenerator m_gpc;
};
