#pragma once
// Face parts the two aliens share, so they look like one kind of creature.
#include "assets/draw/Canvas24.h"

// A big black eye filling the box, with a white glint near its top left.
void PaintBigEye(Canvas24& c, int left, int top, int right, int bottom);

// A wide grin in the box: red, lined in black, with white zig-zag teeth
// `toothWidth` pixels wide biting from above and below.
void PaintToothyMouth(Canvas24& c, int left, int top, int right, int bottom, int toothWidth);

// A chest emblem: a four-pointed star in the box, lined in black.
void PaintEmblem(Canvas24& c, int left, int top, int right, int bottom, Rgb colour);
