// FreeType faces, cached per file and pixel size, and the glyph loop for measuring and drawing text.
#include "ui/drawing/FontEngine.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/Exception.h"
#include "platform/text/Text.h"

namespace platform {
namespace {

// Measures and draws text through FreeType, one glyph at a time. The font's name and style choose
// a file, the shared engine opens it at the wanted size and keeps the face, and the text is
// decoded into code points whose glyphs are loaded in turn. Measuring and drawing use the same
// load flags and advance rounding, so their widths agree. Both hold the engine's Lock throughout,
// since loading a glyph overwrites the face's single glyph slot.
constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";

struct TFamily {
  const char* Regular;
  const char* Bold;
  const char* Italic;
  const char* BoldItalic;
};
constexpr TFamily kSans{"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
                        "DejaVuSans-BoldOblique.ttf"};
constexpr TFamily kMono{"DejaVuSansMono.ttf", "DejaVuSansMono-Bold.ttf", "DejaVuSansMono-Oblique.ttf",
                        "DejaVuSansMono-BoldOblique.ttf"};
constexpr TFamily kSerif{"DejaVuSerif.ttf", "DejaVuSerif-Bold.ttf", "DejaVuSerif-Italic.ttf",
                         "DejaVuSerif-BoldItalic.ttf"};

// Name fragments that choose a family; the first match wins, DejaVu Sans otherwise.
constexpr std::pair<const char*, const TFamily*> kFamilyRules[] = {
    {"Courier", &kMono}, {"Mono", &kMono},   {"Console", &kMono},  {"Fixedsys", &kMono}, {"Sans", &kSans},
    {"Times", &kSerif},  {"Serif", &kSerif}, {"Georgia", &kSerif}, {"Roman", &kSerif},
};

// The pixel size is state inside the FreeType face, so each cached size has its own face. The
// engine closes it; copies of the handle don't own it.
struct TSizedFace {
  FT_Face Face = nullptr;
  TTextMetric Metric;
};

// Callers must hold Lock before calling Face and for as long as they use the result.
class TEngine {
 public:
  static TEngine& Get() {
    static TEngine engine;
    return engine;
  }
  ~TEngine() {
    // Faces belong to the library, so they are closed before it.
    for (auto& [key, face] : FFaces) FT_Done_Face(face.Face);
    if (FLibrary) FT_Done_FreeType(FLibrary);
  }
  std::mutex Lock;

  // Face set to the font's pixel size, with its line metrics.
  TSizedFace& Face(const TFontSpec& font) {
    std::string path = FontFileFor(font);
    // The height's sign is part of the key, since -16 and 16 mean different sizes. Underline and
    // strikeout don't affect the path, so such fonts share a face.
    auto key = std::make_pair(path, font.Height);
    auto it = FFaces.find(key);
    if (it != FFaces.end()) return it->second;
    FT_Face face = nullptr;
    // A failure throws before anything is cached, so a later call tries the file again.
    if (!FLibrary || FT_New_Face(FLibrary, path.c_str(), 0, &face) != 0)
      throw Exception("cannot open font file " + path);
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    double upem = face->units_per_EM;
    double ascUnits = os2 ? os2->usWinAscent : face->ascender;
    double descUnits = os2 ? os2->usWinDescent : -face->descender;
    // A negative height is the em size; a positive one is the whole cell.
    double ppem = font.Height < 0 ? -font.Height : font.Height * upem / (ascUnits + descUnits);
    // Covers height 0. As an example of the cell case, 2048 units per em with ascent plus descent
    // of 2400 turn height 20 into 17.07, hence 17 pixels.
    if (ppem < 1) ppem = 1;
    int pixels = static_cast<int>(std::lround(ppem));
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels));
    TSizedFace sized;
    sized.Face = face;
    // Scaled from the rounded pixel size, so for a positive height the resulting cell can differ
    // slightly from the one requested.
    sized.Metric.Ascent = static_cast<int>(std::lround(ascUnits * pixels / upem));
    sized.Metric.Descent = static_cast<int>(std::lround(descUnits * pixels / upem));
    sized.Metric.Height = sized.Metric.Ascent + sized.Metric.Descent;
    sized.Metric.InternalLeading = std::max(0, sized.Metric.Height - pixels);
    sized.Metric.AveCharWidth = os2 ? static_cast<int>(std::lround(os2->xAvgCharWidth * pixels / upem)) : pixels / 2;
    // Map entries stay in place when others are added, so returned references remain valid.
    return FFaces.emplace(key, sized).first->second;
  }

 private:
  TEngine() {
    // With a null library every Face call throws, rather than the constructor.
    if (FT_Init_FreeType(&FLibrary) != 0) FLibrary = nullptr;
  }
  FT_Library FLibrary = nullptr;
  std::map<std::pair<std::string, int>, TSizedFace> FFaces;
};

// Code points of UTF-8 text; ill-formed bytes become U+FFFD.
std::vector<char32_t> Decode(std::string_view s) {
  std::vector<char32_t> out;
  size_t i = 0;
  while (i < s.size()) {
    auto b = static_cast<unsigned char>(s[i]);
    // Number of continuation bytes the lead byte announces; -1 marks a byte that cannot start a
    // sequence.
    int n = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    // The mask keeps the lead byte's payload: for E2 82 AC, n is 2, E2 & 0F leaves 2, and the two
    // following bytes extend it to 0x82 and then 0x20AC.
    char32_t cp = n <= 0 ? b : (b & (0x3F >> n));
    // Rejects a sequence cut off by the end of the text, so the loop below never reads past it.
    bool ok = n >= 0 && i + static_cast<size_t>(n) < s.size();
    for (int k = 1; ok && k <= n; ++k) {
      auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      ok = (c & 0xC0) == 0x80;
      cp = (cp << 6) | (c & 0x3F);
    }
    out.push_back(ok ? cp : 0xFFFD);
    // After a bad sequence only one byte is skipped, so a valid character right behind it is still
    // found.
    i += ok ? static_cast<size_t>(n) + 1 : 1;
  }
  return out;
}

constexpr FT_Int32 kLoadFlags = FT_LOAD_TARGET_MONO;

int Advance(FT_Face face, FT_UInt index) {
  if (FT_Load_Glyph(face, index, kLoadFlags) != 0) return 0;
  // Advances are in 1/64 pixel; adding 32 rounds to nearest, so 467 gives 7 and 480 gives 8.
  return static_cast<int>((face->glyph->advance.x + 32) >> 6);
}

}  // namespace

std::string FontFileFor(const TFontSpec& font) {
  const TFamily* family = &kSans;
  // The order of the rules matters: "MS Sans Serif" contains both Sans and Serif and must meet
  // Sans first, while a name with Mono is caught before Sans.
  for (const auto& [fragment, fam] : kFamilyRules) {
    if (ContainsText(font.Name, fragment)) {
      family = fam;
      break;
    }
  }
  bool bold = font.Style & fsBold, italic = font.Style & fsItalic;
  const char* file = bold && italic ? family->BoldItalic
                     : bold         ? family->Bold
                     : italic       ? family->Italic
                                    : family->Regular;
  return std::string(kFontFolder) + file;
}

TTextMetric GetFontMetrics(const TFontSpec& font) {
  TEngine& e = TEngine::Get();
  std::lock_guard lock(e.Lock);
  return e.Face(font).Metric;
}

int MeasureText(const TFontSpec& font, std::string_view text) {
  TEngine& e = TEngine::Get();
  std::lock_guard lock(e.Lock);
  FT_Face face = e.Face(font).Face;
  int width = 0;
  // A glyph that fails to load adds no width, matching the skip in RenderText.
  for (char32_t cp : Decode(text)) width += Advance(face, FT_Get_Char_Index(face, cp));
  return width;
}

void RenderText(TDeviceContext& dc, int x, int y, const TFontSpec& font, std::string_view text, COLORREF color) {
  TEngine& e = TEngine::Get();
  std::lock_guard lock(e.Lock);
  TSizedFace& sized = e.Face(font);
  FT_Face face = sized.Face;
  // y is the top of the cell, while glyphs are placed relative to the baseline.
  const int baseline = y + sized.Metric.Ascent;
  int penX = x;
  for (char32_t cp : Decode(text)) {
    FT_UInt index = FT_Get_Char_Index(face, cp);
    if (FT_Load_Glyph(face, index, kLoadFlags) != 0) continue;
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO) != 0) continue;
    const FT_Bitmap& bm = face->glyph->bitmap;
    const int left = penX + face->glyph->bitmap_left;
    // bitmap_top counts upwards from the baseline but y grows downwards, hence the subtraction.
    const int top = baseline - face->glyph->bitmap_top;
    for (unsigned row = 0; row < bm.rows; ++row) {
      // Rows are pitch bytes apart, which can be more than the pixels need.
      const unsigned char* line = bm.buffer + static_cast<long>(row) * bm.pitch;
      for (unsigned col = 0; col < bm.width; ++col) {
        // Mono bitmaps hold eight pixels per byte, leftmost in the high bit: column 10 is byte 1,
        // mask 0x20. Other bitmaps are read as one byte per pixel and cut at half coverage.
        bool on = bm.pixel_mode == FT_PIXEL_MODE_MONO ? (line[col >> 3] & (0x80 >> (col & 7))) != 0 : line[col] >= 128;
        if (on) dc.SetPixel(left + static_cast<int>(col), top + static_cast<int>(row), color);
      }
    }
    penX += static_cast<int>((face->glyph->advance.x + 32) >> 6);
  }
  // One pixel up to a cell height of 27, two from 28.
  const int thickness = std::max(1, sized.Metric.Height / 14);
  // Spans from x to the final penX, so it has to run after the glyph loop; empty text gets no
  // line.
  auto rule = [&](int ry) {
    for (int t = 0; t < thickness; ++t)
      for (int px = x; px < penX; ++px) dc.SetPixel(px, ry + t, color);
  };
  if (font.Style & fsUnderline) rule(baseline + 1);
  // A third of the ascent above the baseline: 5 pixels for an ascent of 15.
  if (font.Style & fsStrikeOut) rule(baseline - sized.Metric.Ascent / 3);
}

}  // namespace platform
