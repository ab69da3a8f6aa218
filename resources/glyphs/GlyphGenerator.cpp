// Draws the package's glyph strips (button kinds and the edit controls' calculator and calendar) in the
// classic 16-colour style and writes them as 4-bit PNG files plus a C++ source that registers them as
// named bitmap resources. Usage: GlyphGenerator OUT.cpp PNG_FOLDER
#include <png.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace {

// The standard 16-colour palette, in palette order; olive (3) is the transparent colour.
enum Ink : uint8_t { K, M, G, O, N, P, T, A, S, R, L, Y, B, F, Q, W };
constexpr uint8_t kPalette[16][3] = {{0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                                     {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {128, 128, 128},
                                     {192, 192, 192}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                                     {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};

// One cell of a strip, as palette indexes.
struct Cell {
  int W, H;
  std::vector<uint8_t> Px;
  Cell(int w, int h) : W(w), H(h), Px(static_cast<size_t>(w) * h, O) {}
  uint8_t& At(int x, int y) { return Px[static_cast<size_t>(y) * W + x]; }
  uint8_t Get(int x, int y) const {
    return x < 0 || y < 0 || x >= W || y >= H ? static_cast<uint8_t>(O) : Px[static_cast<size_t>(y) * W + x];
  }
  void Set(int x, int y, uint8_t ink) {
    if (x >= 0 && y >= 0 && x < W && y < H) At(x, y) = ink;
  }
  // Every pixel whose centre lies within radius of the segment.
  void Line(double x0, double y0, double x1, double y1, double radius, uint8_t ink) {
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        const double dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
        double t = len2 == 0 ? 0 : ((x - x0) * dx + (y - y0) * dy) / len2;
        t = t < 0 ? 0 : t > 1 ? 1 : t;
        const double ex = x0 + t * dx - x, ey = y0 + t * dy - y;
        if (ex * ex + ey * ey <= radius * radius) At(x, y) = ink;
      }
  }
  void Polyline(const std::vector<std::pair<double, double>>& pts, double radius, uint8_t ink) {
    for (size_t i = 1; i < pts.size(); ++i)
      Line(pts[i - 1].first, pts[i - 1].second, pts[i].first, pts[i].second, radius, ink);
  }
  // Pixels whose distance from the centre lies in [inner, outer], where keep(angle in degrees) allows.
  void Ring(
      double cx, double cy, double inner, double outer, uint8_t ink,
      const std::function<bool(double)>& keep = [](double) { return true; }) {
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        const double d = std::hypot(x - cx, y - cy);
        const double angle = std::atan2(cy - y, x - cx) * 180.0 / M_PI;
        if (d >= inner && d <= outer && keep(angle < 0 ? angle + 360 : angle)) At(x, y) = ink;
      }
  }
  void Box(int x0, int y0, int x1, int y1, uint8_t ink) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) Set(x, y, ink);
  }
  // Rows of characters: each character names an ink (see kArtInks), '.' leaves the pixel.
  void Art(int ox, int oy, const std::vector<const char*>& rows) {
    for (size_t j = 0; j < rows.size(); ++j)
      for (size_t i = 0; rows[j][i]; ++i) {
        const char* inks = "kmgonptasrlybfqw";
        if (const char* p = std::strchr(inks, rows[j][i]); p && rows[j][i] != '.')
          Set(ox + static_cast<int>(i), oy + static_cast<int>(j), static_cast<uint8_t>(p - inks));
      }
  }
};

// Inks that stand out as shape in a disabled cell; the light ones (silver, yellow, aqua, white) drop out,
// so that inner detail stays visible.
bool Dark(uint8_t ink) { return ink != O && ink != S && ink != Y && ink != Q && ink != W; }

// The classic disabled look of an up cell: its dark shape in grey, embossed with white one pixel down-right.
Cell Disabled(const Cell& up) {
  Cell out(up.W, up.H);
  for (int y = 0; y < up.H; ++y)
    for (int x = 0; x < up.W; ++x)
      if (Dark(up.Get(x - 1, y - 1))) out.Set(x, y, W);
  for (int y = 0; y < up.H; ++y)
    for (int x = 0; x < up.W; ++x)
      if (Dark(up.Get(x, y))) out.Set(x, y, A);
  return out;
}

Cell Check(int h, double ox, double oy, double scale) {
  Cell c(18, h);
  const std::vector<std::pair<double, double>> pts = {
      {ox + 0 * scale, oy + 5 * scale}, {ox + 4 * scale, oy + 9 * scale}, {ox + 11 * scale, oy + 0 * scale}};
  c.Polyline(pts, 2.0, G);
  c.Polyline(pts, 0.9, L);
  return c;
}

Cell OkGlyph() { return Check(18, 3, 4, 1.0); }

Cell CancelGlyph() {
  Cell c(18, 18);
  c.Line(4, 4, 13, 13, 2.1, M);
  c.Line(13, 4, 4, 13, 2.1, M);
  c.Line(4, 4, 13, 13, 1.2, R);
  c.Line(13, 4, 4, 13, 1.2, R);
  return c;
}

Cell HelpGlyph() {
  Cell c(18, 18);
  c.Art(3, 1,
        {
            "...nnnnnn...",
            "..nbbbbbbn..",
            ".nbbqnnbbbn.",
            ".nbbn..nbbn.",
            "..nn...nbbn.",
            "......nbbbn.",
            ".....nbbbn..",
            "....nbbbn...",
            "....nbbn....",
            "....nbbn....",
            ".....nn.....",
            "............",
            "....nnnn....",
            "....nbbn....",
            "....nbbn....",
            ".....nn.....",
        });
  return c;
}

Cell NoGlyph() {
  Cell c(18, 18);
  c.Ring(8.5, 8.5, 4.6, 7.4, R);
  c.Line(4.5, 12.5, 12.5, 4.5, 1.3, R);
  c.Ring(8.5, 8.5, 7.4, 8.2, M);
  return c;
}

Cell CloseGlyph() {
  Cell c(18, 18);
  c.Art(2, 1,
        {
            "..kkkkkkkkkk..",
            "..kssssssssk..",
            "..kskkkkkksk..",
            "..kskqtttksk..",
            "..kskqtttksk..",
            "..kskqtttksk..",
            "..kskqtttksk..",
            "..kskqttyksk..",
            "..kskqttyksk..",
            "..kskqtttksk..",
            "..kskqtttksk..",
            "..kskqtttksk..",
            "..kskqtttksk..",
            "..kskkkkkksk..",
            "aaaaaaaaaaaaaa",
        });
  return c;
}

Cell AbortGlyph() {
  Cell c(18, 18);
  c.Ring(8.5, 8.5, 0, 7.4, R);
  c.Ring(8.5, 8.5, 7.4, 8.2, M);
  c.Line(6, 6, 11, 11, 1.0, W);
  c.Line(11, 6, 6, 11, 1.0, W);
  return c;
}

Cell RetryGlyph() {
  Cell c(18, 18);
  // An open ring with an arrow head where it ends.
  c.Ring(8.5, 9.0, 4.0, 6.6, G, [](double a) { return a < 20 || a > 75; });
  c.Art(9, 0,
        {
            "..gg...",
            "..ggg..",
            "gggggg.",
            "ggggggg",
            "gggggg.",
            "..ggg..",
            "..gg...",
        });
  c.Ring(8.5, 9.0, 4.8, 5.8, L, [](double a) { return a < 10 || a > 85; });
  return c;
}

Cell IgnoreGlyph() {
  Cell c(18, 18);
  c.Ring(10, 3, 0, 2.0, T);
  c.Line(10, 5, 8.5, 10.5, 1.1, T);
  c.Line(8.5, 10.5, 5, 15.5, 1.1, T);
  c.Line(8.5, 10.5, 12.5, 15.5, 1.1, T);
  c.Line(9.6, 6.5, 5.5, 9, 0.9, T);
  c.Line(9.6, 6.5, 14, 8, 0.9, T);
  return c;
}

Cell AllGlyph() {
  Cell c(18, 19);
  const std::vector<std::pair<double, double>> back = {{1, 9}, {4, 12}, {10, 3}};
  const std::vector<std::pair<double, double>> front = {{6, 12}, {9, 15}, {16, 5}};
  for (const auto* pts : {&back, &front}) {
    c.Polyline(*pts, 1.8, G);
    c.Polyline(*pts, 0.8, L);
  }
  return c;
}

Cell CalculatorGlyph() {
  Cell c(13, 13);
  c.Art(1, 0,
        {
            "kkkkkkkkkk.",
            "kwwwwwwwwk.",
            "kwaaaaaawk.",
            "kwwwwwwwwk.",
            "kskskskssk.",
            "kssssssssk.",
            "kskskskssk.",
            "kssssssssk.",
            "kskskskrsk.",
            "kssssssssk.",
            "kskskskrsk.",
            "kssssssssk.",
            "kkkkkkkkkk.",
        });
  return c;
}

Cell CalendarGlyph() {
  Cell c(13, 13);
  c.Art(1, 0,
        {
            ".k..k..k...",
            "kkkkkkkkkkk",
            "krrrrrrrrrk",
            "kkkkkkkkkkk",
            "kwwwwwwwwwk",
            "kwkwkwkwkwk",
            "kwwwwwwwwwk",
            "kwkwkwkwkwk",
            "kwwwwwwwwwk",
            "kwkwkwrwkwk",
            "kwwwwwwwwwk",
            "kkkkkkkkkkk",
        });
  return c;
}

struct Strip {
  const char* Name;
  std::function<Cell()> Up;
};

std::string EncodeStrip(const Cell& up, const Cell& disabled) {
  const int w = up.W * 2, h = up.H;
  std::vector<uint8_t> index(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < up.W; ++x) {
      index[static_cast<size_t>(y) * w + x] = up.Get(x, y);
      index[static_cast<size_t>(y) * w + up.W + x] = disabled.Get(x, y);
    }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(w);
  image.height = static_cast<png_uint_32>(h);
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = 16;
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, index.data(), 0, kPalette)) return {};
  std::string out(size, '\0');
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, index.data(), 0, kPalette)) return {};
  out.resize(size);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: GlyphGenerator OUT.cpp PNG_FOLDER\n";
    return 2;
  }
  const Strip strips[] = {
      {"DAKBBOK", OkGlyph},
      {"DAKBBCANCEL", CancelGlyph},
      {"DAKBBHELP", HelpGlyph},
      {"DAKBBYES", OkGlyph},
      {"DAKBBNO", NoGlyph},
      {"DAKBBCLOSE", CloseGlyph},
      {"DAKBBABORT", AbortGlyph},
      {"DAKBBRETRY", RetryGlyph},
      {"DAKBBIGNORE", IgnoreGlyph},
      {"DAKBBALL", AllGlyph},
      {"DAKBTNCALCULATOR", CalculatorGlyph},
      {"DAKBTNCALENDAR", CalendarGlyph},
  };
  std::string source =
      "// Generated by resources/glyphs/GlyphGenerator.cpp; do not edit.\n"
      "#include \"controls/GlyphResources.h\"\n\n#include <cstdint>\n\n"
      "#include \"platform/resources/Resources.h\"\n\nnamespace controls {\nnamespace {\n\n";
  std::string table;
  int k = 0;
  for (const Strip& s : strips) {
    Cell up = s.Up();
    up.At(0, up.H - 1) = O;  // the transparent colour is read from the bottom-left pixel
    const std::string png = EncodeStrip(up, Disabled(up));
    if (png.empty()) {
      std::cerr << "GlyphGenerator: cannot encode " << s.Name << "\n";
      return 1;
    }
    std::ofstream(std::string(argv[2]) + "/" + s.Name + ".png", std::ios::binary) << png;
    source += "const uint8_t k" + std::to_string(k) + "[] = {";
    for (size_t i = 0; i < png.size(); ++i) {
      if (i % 20 == 0) source += "\n   ";
      source += " " + std::to_string(static_cast<unsigned>(static_cast<uint8_t>(png[i]))) + ",";
    }
    source += "\n};\n";
    table += "    {platform::RT_BITMAP, \"" + std::string(s.Name) + "\", k" + std::to_string(k) + ", sizeof k" +
             std::to_string(k) + "},\n";
    ++k;
  }
  source += "\nconst platform::TResourceEntry kGlyphs[] = {\n" + table +
            "};\n\n}  // namespace\n\nvoid RegisterGlyphResources() { platform::RegisterResources(kGlyphs); }\n\n"
            "}  // namespace controls\n";
  std::ofstream out(argv[1], std::ios::binary);
  out << source;
  return out ? 0 : 1;
}
