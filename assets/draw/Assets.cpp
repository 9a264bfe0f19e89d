/*
 * Paints the game's pictures and the desktop icons, encodes them in memory and pairs the bytes
 * with their file names; writing them out is left to the caller.
 */
#include "assets/draw/Assets.h"

#include "assets/draw/BmpWriter.h"
#include "assets/draw/Pictures.h"
#include "assets/draw/PngWriter.h"

const std::vector<int>& DesktopIconSizes() {
  static const std::vector<int> sizes{16, 24, 32, 48, 64, 128, 256};
  return sizes;
}

std::string DesktopIconFileName(int size) { return "kunoferch-" + std::to_string(size) + ".png"; }

std::vector<Asset> DrawAllAssets() {
  // Drawn once because the encoder needs the picture and its mask together.
  const IconPicture icon = DrawIcon();
  std::vector<Asset> assets{
      {"background.bmp", EncodeBmp24(DrawBackground())},
      {"hero.bmp", EncodeBmp24(DrawHero())},
      {"alien1.bmp", EncodeBmp24(DrawFirstAlien())},
      {"alien2.bmp", EncodeBmp24(DrawSecondAlien())},
      {"animal.bmp", EncodeBmp24(DrawAnimal())},
      {"beam.bmp", EncodeBmp24(DrawBeam())},
      {"mainicon.ico", EncodeIcon16(icon.picture, icon.seeThrough)},
  };
  // Sizes and names come from the same list, so a size added there yields its file too.
  for (const int size : DesktopIconSizes())
    assets.push_back({DesktopIconFileName(size), EncodePng(DrawDesktopIcon(size))});
  return assets;
}
