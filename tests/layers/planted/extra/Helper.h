#pragma once
// A header outside src/.
