#pragma once
// The neutral initial program built into the editor: every parameter at a
// safe value inside its range, named "Init Program", category 0. The resource
// generator writes it as "R12_Basic_Programs.syx"; the program falls back to
// it when that file is missing or damaged.
#include <QByteArray>

#include "model/ProgramImage.h"

namespace InitProgram {
QByteArray Image();  // 1024 bytes
// The initial program of the resource "R12_Basic_Programs.syx"; the built-in
// one (Image()) when the resource is missing or damaged.
ProgramImage Initial();
}
