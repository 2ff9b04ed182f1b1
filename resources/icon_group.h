#pragma once
// The calculator's icon group "QORCALC": one 32 x 32 image in two colours and
// one in 16 colours, each kept as XPM text under resources/icon/.

#include <span>
#include <string_view>

struct IconImage {
  int width;
  int height;
  int colours;
  const char* const* xpm;  // the image's XPM lines
};

struct IconGroup {
  std::string_view name;
  std::span<const IconImage> images;
};

// The icon group of the given name, or nullptr; names compare without regard
// to case.
const IconGroup* FindIconGroup(std::string_view name);
