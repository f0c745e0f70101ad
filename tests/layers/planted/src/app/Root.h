#pragma once
namespace App {
int Start();
}  // namespace App
