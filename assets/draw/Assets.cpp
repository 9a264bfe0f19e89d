#include "Assets.h"

#include "BmpWriter.h"
#include "Pictures.h"

std::vector<Asset> DrawAllAssets() {
  const IconPicture icon = DrawIcon();
  return {
      {"background.bmp", EncodeBmp24(DrawBackground())},
      {"hero.bmp", EncodeBmp24(DrawHero())},
      {"alien1.bmp", EncodeBmp24(DrawFirstAlien())},
      {"alien2.bmp", EncodeBmp24(DrawSecondAlien())},
      {"animal.bmp", EncodeBmp24(DrawAnimal())},
      {"beam.bmp", EncodeBmp24(DrawBeam())},
      {"mainicon.ico", EncodeIcon16(icon.picture, icon.seeThrough)},
  };
}
