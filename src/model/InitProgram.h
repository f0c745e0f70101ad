#pragma once
// The neutral initial program built into the editor: every parameter at a
// safe value inside its range, named "Init Program", category 0. The resource
// generator writes it as "R12_Basic_Programs.syx"; the program falls back to
// it when that file is missing or damaged.
#include <QByteArray>

namespace InitProgram {
QByteArray Image();  // 1024 bytes
}
