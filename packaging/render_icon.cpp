// Renders the calculator's 32 x 32 pixel-art icon at the sizes a desktop menu
// and a panel use, for the hicolor icon theme. Scaling is nearest-neighbour,
// so every pixel of the drawing stays a sharp block of one colour at every
// size instead of being blurred into its neighbours.
//
//   qorcalc_render_icon ICON.xpm THEME_DIR SIZE...
//
// writes THEME_DIR/<SIZE>x<SIZE>/apps/qorcalc.png for each SIZE.

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QString>

#include <charconv>
#include <cstdio>
#include <string_view>
#include <vector>

namespace {

constexpr int kLargestSize = 1024;

// Reads a size in pixels: a whole number from 1 to kLargestSize, nothing else.
bool ParseSize(std::string_view text, int& size) {
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, size);
  return error == std::errc{} && stop == end && size >= 1 && size <= kLargestSize;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s ICON.xpm THEME_DIR SIZE...\n", argv[0]);
    return 2;
  }
  std::vector<int> sizes;
  for (int i = 3; i < argc; ++i) {
    int size = 0;
    if (!ParseSize(argv[i], size)) {
      std::fprintf(stderr, "%s: \"%s\" is not an icon size from 1 to %d pixels\n", argv[0],
                   argv[i], kLargestSize);
      return 2;
    }
    sizes.push_back(size);
  }

  QImageReader reader(QString::fromLocal8Bit(argv[1]), "xpm");
  const QImage icon = reader.read();
  if (icon.isNull()) {
    std::fprintf(stderr, "%s: cannot read the icon %s: %s\n", argv[0], argv[1],
                 reader.errorString().toLocal8Bit().constData());
    return 1;
  }

  const QString theme = QString::fromLocal8Bit(argv[2]);
  for (int size : sizes) {
    const QString dir = QStringLiteral("%1/%2x%2/apps").arg(theme).arg(size);
    const QString path = dir + QStringLiteral("/qorcalc.png");
    const QImage scaled = icon.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (!QDir().mkpath(dir) || !scaled.save(path, "PNG")) {
      std::fprintf(stderr, "%s: cannot write %s\n", argv[0], path.toLocal8Bit().constData());
      return 1;
    }
  }
  return 0;
}
