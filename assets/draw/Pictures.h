#pragma once
// One function per picture of the game, each painting it from scratch.
#include <vector>

#include "Canvas24.h"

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
