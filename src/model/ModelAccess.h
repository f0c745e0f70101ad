#pragma once
// Shared state of the editor that nearly every window reaches by name: the
// program store, the edit buffer, the offspring lists, the layer clipboard,
// the wooden panels' width, the user's messages; and a few small helpers
// (labels of banks and bank programs, fixed-width texts, clamping, centring a
// window). The pop-up menus are model/PopupMenus.h.
//
// Everything here lives for the whole run and is used from the main event
// loop only. ResetForTests() puts every variable back to its value at load.
#include <QByteArray>
#include <QByteArrayView>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "core/R12Sysex.h"
#include "model/ProgramImage.h"

namespace ModelAccess {

// --- the program store ------------------------------------------------------
// The running editor's store (Model::State::Store()): banks 0-3 the user
// banks U1-U4, 4-7 the factory banks F1-F4, 8 a scratch bank holding copies
// of the last offspring; programs 0-98.
constexpr int BankCount = 9;
constexpr int SlotCount = 100;
constexpr int ProgramsPerBank = R12Sysex::ProgramsPerBank;
constexpr int ScratchBank = 8;
constexpr int BankImageSize = ProgramsPerBank * ProgramImage::Size;  // 101,376

// A copy of the program in a slot; none for an empty slot and for a bank or
// program outside 0-8 / 0-98.
std::optional<ProgramImage> Slot(qint64 bank, qint64 program);
// Stores a copy of the image in the slot (bank 0-8, program 0-98). Returns
// false, changing nothing, for a slot outside that range.
bool SetSlot(qint64 bank, qint64 program, const ProgramImage& image);
// Fills programs 0-98 of a bank from a bank image of 99 x 1024 bytes. Any
// other image size or a bank outside 0-8 changes nothing and returns false.
bool FillBank(qint64 bank, QByteArrayView bankImage);

// --- the edit buffer ----------------------------------------------------------
// The running editor's edit buffer program (Model::State::Edit()); nullptr
// while it holds no whole program (until start-up initializes it) and when no
// editor state is attached.
ProgramImage* EditedProgram();

// --- offspring ----------------------------------------------------------------
constexpr int TopKidsSize = 20001;
inline constexpr QLatin1StringView TopKidsFullMessage{"The list of top offspring is full."};

// --- layer clipboard ----------------------------------------------------------
// Empty until the first layer copy, then exactly 512 bytes.
QByteArray& LayerClip();

// --- messages, answers, window flags (of the running editor) -------------------
constexpr qint64 Wood_Width = 33;  // width of the wooden side panels

// --- message seam -------------------------------------------------------------
// Tells the user something: ModelEvents::userMessage, which the application
// shows in its message box. With nothing connected the message goes to the
// log and the empty seam is reported (core/Seams.h).
void ShowMessage(const QString& text);

// --- small helpers ------------------------------------------------------------
QString UserDataFileName();          // "vedav12.dat"
QString FactoryDataFileName();   // "vedav12fk.dat"
// "U1 P 1" ... "F4 P 99": bank 0-7 and the program counted from 1; empty
// for any other bank.
QString FormatPrg(qint64 bank, qint64 program);
// "USER 1" ... "FACTORY 4"; empty for any other bank.
QString FormatBank(qint64 bank);
QStringList Credits();
// The text cut or blank-padded to exactly width bytes.
QByteArray FixedWidth(const QByteArray& text, qint64 width);
// The value clamped to low ... high (low tested first).
qint64 ClampTo(qint64 value, qint64 low, qint64 high);
// The frame of a window of the given size centred on an available screen
// area of the given size (positions from the area's top-left corner), kept
// inside it with a window larger than the area at left or top 0.
QRect CentredFrame(const QSize& window, const QSize& available);

}  // namespace ModelAccess
