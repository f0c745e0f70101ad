// Names the header through a macro, which the preprocessor expands before looking for the file.
#define PAGES_HEADER "mainwin/Pages.h"
#include PAGES_HEADER
