#pragma once
// Errors raised by the program model. The event boundary (the application's
// notify) catches them, so a bad program ends the operation at hand and never
// the process.
#include <stdexcept>

class ProgramError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An edit of the edit buffer while it holds no whole program.
class InvalidProgramError : public ProgramError {
public:
    InvalidProgramError() : ProgramError("program is not a valid 1024-byte image") {}
};
