// Paints every picture of the game and writes the files into the given folder.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "assets/draw/Assets.h"

// Returns 2 for wrong arguments and 1 at the first file that fails; files written before it stay.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: draw_assets <folder>\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  for (const Asset& asset : DrawAllAssets()) {
    const std::filesystem::path file = folder / asset.fileName;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(asset.bytes.data()),
              static_cast<std::streamsize>(asset.bytes.size()));
    // Closing flushes the buffered bytes, so the one test below catches a failed open, write or
    // flush.
    out.close();
    if (!out) {
      std::cerr << "draw_assets: cannot write " << file << "\n";
      return 1;
    }
    std::cout << file.string() << " (" << asset.bytes.size() << " bytes)\n";
  }
  return 0;
}
