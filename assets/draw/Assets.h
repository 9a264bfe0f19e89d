#pragma once
// Every file in assets/, painted afresh and encoded, ready to be written.
#include <cstdint>
#include <string>
#include <vector>

struct Asset {
  std::string fileName;
  std::vector<std::uint8_t> bytes;
};

std::vector<Asset> DrawAllAssets();

// The sizes, in pixels, of the icon files for desktops (square), and their names.
const std::vector<int>& DesktopIconSizes();
std::string DesktopIconFileName(int size);
