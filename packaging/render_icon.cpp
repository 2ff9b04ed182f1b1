// Renders the calculator's pixel-art icon at the sizes a desktop menu and a
// panel use, for the hicolor icon theme. A size the icon is drawn at is
// written as drawn; any other is scaled from the largest drawing,
// nearest-neighbour, so every pixel of the drawing stays a sharp block of
// one colour instead of being blurred into its neighbours.
//
//   qorcalc_render_icon THEME_DIR SIZE... -- ICON.xpm...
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
  const auto usage = [&] {
    std::fprintf(stderr, "usage: %s THEME_DIR SIZE... -- ICON.xpm...\n", argv[0]);
    return 2;
  };
  int arg = 2;
  std::vector<int> sizes;
  for (; arg < argc && std::string_view(argv[arg]) != "--"; ++arg) {
    int size = 0;
    if (!ParseSize(argv[arg], size)) {
      std::fprintf(stderr, "%s: \"%s\" is not an icon size from 1 to %d pixels\n", argv[0],
                   argv[arg], kLargestSize);
      return 2;
    }
    sizes.push_back(size);
  }
  if (argc < 2 || sizes.empty() || arg + 1 >= argc) return usage();

  std::vector<QImage> drawings;
  for (++arg; arg < argc; ++arg) {
    QImageReader reader(QString::fromLocal8Bit(argv[arg]), "xpm");
    const QImage drawing = reader.read();
    if (drawing.isNull()) {
      std::fprintf(stderr, "%s: cannot read the icon %s: %s\n", argv[0], argv[arg],
                   reader.errorString().toLocal8Bit().constData());
      return 1;
    }
    drawings.push_back(drawing);
  }
  const QImage* largest = &drawings.front();
  for (const QImage& drawing : drawings) {
    if (drawing.width() > largest->width()) largest = &drawing;
  }

  const QString theme = QString::fromLocal8Bit(argv[1]);
  for (int size : sizes) {
    const QString dir = QStringLiteral("%1/%2x%2/apps").arg(theme).arg(size);
    const QString path = dir + QStringLiteral("/qorcalc.png");
    QImage image = largest->scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    for (const QImage& drawing : drawings) {
      if (drawing.size() == QSize(size, size)) image = drawing;
    }
    if (!QDir().mkpath(dir) || !image.save(path, "PNG")) {
      std::fprintf(stderr, "%s: cannot write %s\n", argv[0], path.toLocal8Bit().constData());
      return 1;
    }
  }
  return 0;
}
