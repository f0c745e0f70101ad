// The translation unit that builds the shared precompiled header (r12_pch).
