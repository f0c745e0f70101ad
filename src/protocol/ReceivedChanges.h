#pragma once
// What the instrument changed on its own, applied to the editor: received
// NRPN parameter changes go into the edit buffer (without being sent back),
// bank select and program change choose the current bank program, and a
// chosen program becomes the edit buffer and is shown.
#include <QList>
#include <QPair>
#include <QtGlobal>

namespace ReceivedChanges {

// One received pair: a parameter that the table carries gets the value
// (0-255) in the edit buffer; the global parameters (1024 and up), numbers
// no parameter carries and values beyond a byte are ignored.
void FirePar(qint64 n, qint64 v);
// A batch of pairs, oldest first, with Declarations::LoadingNow held so nothing is
// sent back; a pair that fails is logged and the rest still applied.
void ApplyParameterChanges(const QList<QPair<qint64, qint64>>& pairs);
// The current bank (0-7) and program (0-98) as received.
void SetBank(qint64 bank);
void SetProgram(qint64 program);
// The stored program of the current bank and program becomes the edit
// buffer and is shown; nothing when that slot holds no program.
void ApplyProgramChoice();

}  // namespace ReceivedChanges
