#pragma once
// Framing what is drawn: item pictures drawn where they sit on the outfit
// character become grid icons by being moved to the middle and enlarged,
// and cut down to their drawing.
#include "canvas.h"

namespace assetgen {

// Moves the drawn pixels to the middle of the picture, enlarged by the
// largest whole factor up to `maxScale` that keeps `margin` pixels free on
// every side (never made smaller). Nothing happens to an empty picture.
void Center(Canvas& canvas, int maxScale, int margin);
// Cuts the picture down to what is drawn with `margin` free pixels around
// it, so the picture is as large as its drawing wherever it is shown.
// Nothing happens to an empty picture.
void Trim(Canvas& canvas, int margin);

}  // namespace assetgen
