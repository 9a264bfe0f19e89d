#pragma once
// One function per picture of the game, each painting it from scratch.
#include <vector>

#include "assets/draw/Canvas24.h"
#include "assets/draw/RgbaPicture.h"

// The board: road, pavement and field.
Canvas24 DrawBackground();
// The figures, on the white key colour that is left out when they are drawn.
Canvas24 DrawHero();
Canvas24 DrawFirstAlien();
Canvas24 DrawSecondAlien();
Canvas24 DrawAnimal();
// The fire pattern the beam is cut from.
Canvas24 DrawBeam();

// The program's 32 x 32 icon: the picture and which of its pixels are see-through.
struct IconPicture {
  Canvas24 picture;
  std::vector<bool> seeThrough;  // top row first
};
IconPicture DrawIcon();

// The icon for desktops at `size` x `size` pixels (a multiple of 8): the same
// picture, smoothed, with see-through edges blended into its alpha.
RgbaPicture DrawDesktopIcon(int size);
