#pragma once
namespace Protocol {
int Send();
}  // namespace Protocol
