#pragma once
// A stand-in for Qt Core's version tag: a constant holding an address of Qt
// Core's, which every file that includes Qt's headers keeps in a section of
// Qt's naming (the loader writes it there): Qt's, not ours.
extern "C" const char qt_version_tag;
__attribute__((visibility("hidden"), used, section(".qtversion"))) constexpr inline const void* qt_version_tag_use =
    &qt_version_tag;
