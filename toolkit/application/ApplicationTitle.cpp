/*
 * Edits the name as decoded characters, so neither the length cut nor the lower-casing splits a
 * multi-byte sequence.
 */
#include "toolkit/application/ApplicationTitle.h"

#include "toolkit/base/FileName.h"
#include "toolkit/base/LowerCase.h"
#include "toolkit/base/Utf8.h"

namespace {
constexpr std::size_t kMaxTitleLength = 255;
}  // namespace

std::string ApplicationTitleFromPath(const std::string& programFile) {
  std::string name = FileName(programFile);
  // With no dot, find returns npos and substr keeps the whole name.
  name = name.substr(0, name.find('.'));
  std::u32string title = DecodeUtf8(name);
  if (title.size() > kMaxTitleLength) title.resize(kMaxTitleLength);
  for (std::size_t i = 1; i < title.size(); ++i) title[i] = LowerCase(title[i]);
  return EncodeUtf8(title);
}
