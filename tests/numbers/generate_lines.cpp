// Writes input lines for one of the calculator's commands, the same lines for
// the same seed on every machine:
//   generate_lines COMMAND COUNT SEED
// The lines go where results are hardest to get right: numbers of 19
// characters and of 18 decimals, halves at the last shown decimal, results
// near the largest and the smallest numbers, subnormal values brought back
// into view by a quotient or a product, overflow, and the alerts of every
// kind along the way.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr std::size_t kMaxLine = 149;

// A small generator of its own, so that every machine draws the same lines.
class Draw {
 public:
  explicit Draw(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15u + 1) {}
  std::uint64_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return state_;
  }
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
  bool OneIn(int n) { return Below(n) == 0; }
  double Unit() { return static_cast<double>(Next() >> 11) / 9007199254740992.0; }

 private:
  std::uint64_t state_;
};

std::string Digits(Draw& d, int count) {
  std::string s;
  for (int i = 0; i < count; ++i) s += static_cast<char>('0' + d.Below(10));
  return s;
}

// A number text of at most `limit` characters (19 is the calculator's own
// limit; a little more gives the too-many-digits alert).
std::string NumberText(Draw& d, int limit = 19) {
  switch (d.Below(10)) {
    case 0: return Digits(d, 1 + d.Below(limit));            // a whole number, up to 19 digits
    case 1: return "." + Digits(d, limit - 1);                // 18 decimals
    case 2: {                                                 // 19 characters, the point anywhere
      const int point = d.Below(limit);
      return Digits(d, point) + "." + Digits(d, limit - 1 - point);
    }
    case 3: return std::string(1 + d.Below(limit - 1), '9'); // nines that carry
    case 4: return "0." + std::string(static_cast<std::size_t>(d.Below(16)), '0') + Digits(d, 1);
    case 5: {                                                 // k / 2^n: halves at some decimal
      const int n = 1 + d.Below(12);
      const long k = 1 + d.Below(1 << n);
      char text[40];
      std::snprintf(text, sizeof text, "%.*f", n, static_cast<double>(k) / std::ldexp(1.0, n) + d.Below(1000));
      return text;
    }
    case 6: return Digits(d, 1 + d.Below(4));
    case 7: return Digits(d, 1 + d.Below(3)) + "." + Digits(d, 1 + d.Below(3));
    case 8: return d.OneIn(4) ? Digits(d, 20 + d.Below(2)) : "0";  // too long, or zero
    default: {
      const int whole = d.Below(10);
      return Digits(d, whole) + "." + Digits(d, 1 + d.Below(limit - 1 - whole));
    }
  }
}

// A number text whose value is near 10^log10, with up to 15 significant
// digits and at most 19 characters.
std::string NumberNear(Draw& d, double log10) {
  const double value = std::pow(10.0, log10) * (1 + 1e-3 * (d.Unit() - 0.5));
  char text[64];
  for (int digits = 15; digits > 0; --digits) {
    std::snprintf(text, sizeof text, "%.*f", log10 < 0 ? digits - static_cast<int>(std::floor(log10)) - 1 : 0, value);
    std::string s = text;
    if (s.size() > 19 && log10 < 0) continue;
    if (s.rfind("0.", 0) == 0) s.erase(0, 1);
    if (s.size() <= 19) return s;
  }
  return "1";
}

// A bracket whose value lies near 10^target: a number squared again and
// again by "*N%" (r times r*N/100), so a short text reaches the ends of the
// range; N other than 100 moves the result off the exact squares.
std::string Chain(Draw& d, double target) {
  const int squarings = 9 + d.Below(4);
  std::string steps;
  double logFactor = 0;  // what the N of the steps add to the logarithm, squared along
  for (int i = 0; i < squarings; ++i) {
    const int n = d.OneIn(2) ? 100 : 1 + d.Below(999);
    steps += "*" + std::to_string(n) + "%";
    logFactor = 2 * logFactor + std::log10(n / 100.0);
  }
  const double baseLog = (target - logFactor) / std::ldexp(1.0, squarings);
  return "(" + NumberNear(d, baseLog) + steps + ")";
}

// Near the largest number (10^4932), near and below the smallest normal one
// (10^-4931.5) down to the smallest subnormal (10^-4950.4), and a little past
// both ends.
double LimitTarget(Draw& d) {
  switch (d.Below(4)) {
    case 0: return 4925 + 8 * d.Unit();
    case 1: return -4931 - 20 * d.Unit();
    case 2: return -4940 + 8 * d.Unit();
    default: return (d.OneIn(2) ? 1 : -1) * (1000 + 3900 * d.Unit());
  }
}

std::string LimitLine(Draw& d) {
  const std::string a = Chain(d, LimitTarget(d));
  switch (d.Below(6)) {
    case 0: return a;
    case 1: {  // a subnormal or tiny value over another: their digits come back into view
      const double t = -4931 - 19 * d.Unit();
      return Chain(d, t) + "/" + Chain(d, t + 3 * (d.Unit() - 0.5));
    }
    case 2: {  // a huge and a tiny value multiplied: an ordinary number
      const double t = 4000 + 930 * d.Unit();
      return Chain(d, t) + "*" + Chain(d, -t - 10 * d.Unit());
    }
    case 3: return "1/" + a;
    case 4: return a + "+" + NumberText(d);
    default: return a + "*" + NumberText(d) + "/" + NumberText(d);
  }
}

std::string Expression(Draw& d) {
  static const char kOperators[] = "+-*/";
  std::string s;
  int depth = 0;
  const int terms = 1 + d.Below(8);
  for (int i = 0; i < terms; ++i) {
    if (i > 0) s += kOperators[d.Below(4)];
    while (depth < 5 && d.OneIn(4)) {
      s += '(';
      ++depth;
    }
    if (d.OneIn(8)) s += '-';
    s += NumberText(d);
    if (d.OneIn(5)) s += '%';
    while (depth > 0 && d.OneIn(3)) {
      s += ')';
      --depth;
    }
    if (d.OneIn(12)) s += ' ';
  }
  while (depth-- > 0) s += ')';
  // Now and then a fault the scanner or the walk reports.
  switch (d.Below(40)) {
    case 0: s.insert(static_cast<std::size_t>(d.Below(static_cast<int>(s.size()) + 1)), 1, "x=?,("[d.Below(5)]); break;
    case 1: s += "/0"; break;
    case 2: s += "%%"; break;
    default: break;
  }
  return s;
}

// Numbers separated by spaces, each '-' a sign.
std::string List(Draw& d) {
  std::string s;
  const int count = 1 + d.Below(d.OneIn(4) ? 40 : 6);
  for (int i = 0; i < count; ++i) {
    if (i > 0) s += ' ';
    if (d.OneIn(3)) s += '-';
    s += NumberText(d);
  }
  if (d.OneIn(30)) s += "+1";  // out of sign mode
  if (d.OneIn(40)) s += " 0";  // a zero divisor
  return s;
}

std::string Ratio(Draw& d) {
  std::string places[4] = {NumberText(d), NumberText(d), NumberText(d), NumberText(d)};
  places[d.Below(4)] = "?";
  if (d.OneIn(10)) places[d.Below(4)] = "0";
  std::string s = "(" + places[0] + "=" + places[1] + ")(" + places[2] + "=" + places[3] + ")";
  if (d.OneIn(20)) s.insert(static_cast<std::size_t>(d.Below(static_cast<int>(s.size()))), 1, "+- "[d.Below(3)]);
  return s;
}

std::string Line(std::string_view command, Draw& d) {
  if (command == "equals") return d.OneIn(3) ? LimitLine(d) : Expression(d);
  if (command == "ratio") return Ratio(d);
  return List(d);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: generate_lines COMMAND COUNT SEED\n");
    return 2;
  }
  const std::string_view command = argv[1];
  const long count = std::strtol(argv[2], nullptr, 10);
  Draw d(std::strtoull(argv[3], nullptr, 10));
  std::string out;
  for (long written = 0; written < count;) {
    const std::string line = Line(command, d);
    if (line.size() > kMaxLine) continue;
    out += line;
    out += '\n';
    ++written;
  }
  return std::fwrite(out.data(), 1, out.size(), stdout) == out.size() ? 0 : 1;
}
