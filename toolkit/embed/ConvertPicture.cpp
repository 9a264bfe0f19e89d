// Converts a picture file at build time into a C++ source holding its pixels
// as read-only data, registered under a resource name (PictureRegistration in
// toolkit/graphics/Resources.h), so that the program reads no file format at
// start. Decodes with the toolkit's own readers.
//   convert_picture bmp FILE NAME OUTPUT.cpp   a TBitmap: 0x00RRGGBB and its runs
//   convert_picture packed-bmp FILE NAME OUTPUT.cpp   the same with the pixels packed
//   convert_picture ico FILE NAME OUTPUT.cpp   an icon size: 0xAARRGGBB
//   convert_picture png FILE NAME OUTPUT.cpp   an icon size: 0xAARRGGBB
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "toolkit/graphics/PackedPixels.h"
#include "toolkit/graphics/TBitmap.h"
#include "toolkit/graphics/TIcon.h"

namespace {

std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// `values` as the items of an array, several a line.
template <typename Value, typename Show>
void Items(std::string& out, std::span<const Value> values, std::size_t perLine, Show show) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    show(out, values[i]);
    out += (i + 1) % perLine == 0 || i + 1 == values.size() ? ",\n" : ", ";
  }
}

void Hex(std::string& out, std::uint32_t v) {
  static constexpr char kDigits[] = "0123456789abcdef";
  out += "0x";
  for (int shift = 28; shift >= 0; shift -= 4) out += kDigits[(v >> shift) & 0xF];
}

std::string Source(const std::string& input, const std::string& name, int width, int height,
                   std::span<const std::uint32_t> pixels, const TBitmap* bitmap, bool packedPixels) {
  // The file's name alone: a source that names no folder compiles the same in
  // every clone, so the compiler cache serves them all.
  const std::string file = std::filesystem::path(input).filename().string();
  std::string out = "// Generated from " + file + " by convert_picture; do not edit.\n";
  out += "#include <cstdint>\n\n#include \"toolkit/graphics/Resources.h\"\n\nnamespace {\n";
  out += "// " + std::to_string(width) + " x " + std::to_string(height) + ", top row first.\n";
  std::string fields;
  if (packedPixels) {
    const PackedPixels packed = PackPixels(pixels, width);
    out += "constexpr std::uint32_t kPalette[] = {\n";
    Items(out, std::span<const std::uint32_t>(packed.Palette), 8, Hex);
    out += "};\n// Each row's runs of one colour: the colour's index, then the run's length.\n";
    out += "constexpr std::uint8_t kPacked[] = {\n";
    Items(out, std::span<const std::uint8_t>(packed.Runs), 24,
          [](std::string& o, std::uint8_t v) { o += std::to_string(v); });
    out += "};\n";
    fields = "nullptr, kPalette, kPacked";
  } else {
    out += "constexpr std::uint32_t kPixels[] = {\n";
    Items(out, pixels, 8, Hex);
    out += "};\n";
    fields = "kPixels, {}, {}";
  }
  std::string runs = "nullptr";
  std::string rowRuns = "nullptr";
  if (bitmap != nullptr) {
    // TBitmap::Runs, worked out here once and for all.
    std::vector<TBitmap::Run> all;
    std::vector<std::uint32_t> starts;
    for (int y = 0; y < height; ++y) {
      starts.push_back(static_cast<std::uint32_t>(all.size()));
      const auto row = bitmap->Runs(y);
      all.insert(all.end(), row.begin(), row.end());
    }
    starts.push_back(static_cast<std::uint32_t>(all.size()));
    // An array holds at least one item; RowRuns says how many count.
    if (all.empty()) all.push_back({0, 0});
    out += "// Each row's stretches without the key colour.\nconstexpr PixelRun kRuns[] = {\n";
    Items(out, std::span<const TBitmap::Run>(all), 8, [](std::string& o, const TBitmap::Run& r) {
      o += "{" + std::to_string(r.Begin) + ", " + std::to_string(r.End) + "}";
    });
    out += "};\n// Where each row's runs start in kRuns, one more at the end.\nconstexpr std::uint32_t "
           "kRowRuns[] = {\n";
    Items(out, std::span<const std::uint32_t>(starts), 16,
          [](std::string& o, std::uint32_t v) { o += std::to_string(v); });
    out += "};\n";
    runs = "kRuns";
    rowRuns = "kRowRuns";
  }
  out += "const PictureRegistration kRegistration(\"" + name + "\", {" + std::to_string(width) + ", " +
         std::to_string(height) + ", " + fields + ", " + runs + ", " + rowRuns + "});\n}  // namespace\n";
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s bmp|packed-bmp|ico|png FILE NAME OUTPUT.cpp\n",
                 argc > 0 ? argv[0] : "convert_picture");
    return 2;
  }
  const std::string format = argv[1];
  const std::string input = argv[2];
  const std::string name = argv[3];
  const std::string output = argv[4];
  try {
    const std::vector<std::uint8_t> file = ReadFile(input);
    std::string source;
    if (format == "bmp" || format == "packed-bmp") {
      const TBitmap bitmap = TBitmap::FromBmp(file, name);
      std::vector<std::uint32_t> pixels;
      for (int y = 0; y < bitmap.Height(); ++y)
        pixels.insert(pixels.end(), bitmap.Row(y), bitmap.Row(y) + bitmap.Width());
      source = Source(input, name, bitmap.Width(), bitmap.Height(), pixels, &bitmap, format == "packed-bmp");
    } else if (format == "ico" || format == "png") {
      TIcon icon;
      if (format == "ico") icon = TIcon::FromIco(file, name);
      else icon.AddPng(file, name);
      const IconSize& picture = icon.Sizes().front();
      source = Source(input, name, picture.Width, picture.Height, picture.Pixels, nullptr, false);
    } else {
      throw std::runtime_error("unknown format " + format);
    }
    const std::string temporary = output + ".tmp";
    {
      std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
      out << source;
      if (!out.flush()) throw std::runtime_error("cannot write " + temporary);
    }
    if (std::rename(temporary.c_str(), output.c_str()) != 0)
      throw std::runtime_error("cannot write " + output);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "convert_picture: %s\n", e.what());
    return 1;
  }
  return 0;
}
