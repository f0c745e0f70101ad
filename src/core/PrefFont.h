#pragma once
// The caption font of the drawn knobs.
class QPainter;

namespace Preferences {
// Sets on g: Arial, 10 x scale points, not bold, white.
void set_FontCaption(QPainter& g, float scale);
}  // namespace Preferences
