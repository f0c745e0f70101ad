#pragma once
// The old program type: a view over an image, named only here and in a
// folder's OldNames.h.
struct ProgramImage {
    unsigned char bytes[1024];
};
class ProgramFields {
public:
    explicit ProgramFields(ProgramImage& image) : m_image(&image) {}

private:
    ProgramImage* m_image;
};
