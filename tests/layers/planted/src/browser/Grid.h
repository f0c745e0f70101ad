#pragma once
namespace Browser {
int Rows();
}  // namespace Browser
