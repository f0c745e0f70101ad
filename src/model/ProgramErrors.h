#pragma once
// Errors raised by the program model. An operation on a program that holds no
// image, or that reaches outside a short image, throws one of these; the event
// boundary (the application's notify) catches them, so a bad program ends the
// operation at hand and never the process.
#include <stdexcept>

class ProgramError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The program holds no data block at all.
class MissingDataError : public ProgramError {
public:
    MissingDataError() : ProgramError("program holds no data") {}
};

// A fixed byte position lies outside the program's data block.
class ImageRangeError : public ProgramError {
public:
    explicit ImageRangeError(int pos) : ProgramError("byte position outside the program image"), position(pos) {}
    int position;
};

// A program that is not a valid 1024-byte image was handed to something that
// must not send or store a short one.
class InvalidProgramError : public ProgramError {
public:
    InvalidProgramError() : ProgramError("program is not a valid 1024-byte image") {}
};
