// Line breaking, accelerator prefixes and alignment for DrawText.
#include "ui/drawing/TextLayout.h"

#include <algorithm>
#include <string>
#include <vector>

#include "ui/drawing/FontEngine.h"

namespace platform {
namespace {

// Text is laid out in stages: prefix marks are removed, the rest is split into paragraphs and
// perhaps wrapped, and each resulting line is measured. The accelerator is tracked as a byte
// offset into the cleaned text and then turned into an offset within its line. Measuring stops
// there and only changes the rectangle; drawing goes on to align, clip and render the lines, and
// puts the old clip back at the end.
struct TLine {
  std::string Text;
  int Underline = -1;  // byte offset of the accelerator character, -1 for none
  int Width = 0;
};

// Removes prefix marks; gives the byte offset of the accelerator in the cleaned text.
std::string StripPrefix(std::string_view text, int* accel) {
  std::string out;
  *accel = -1;
  // A doubled mark becomes a literal '&', and only the first single mark sets the accelerator:
  // "A&&B &C" gives "A&B C" with offset 4. A mark at the very end is dropped.
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&') {
      if (i + 1 < text.size() && text[i + 1] == '&') {
        out += '&';
        ++i;
      } else if (i + 1 < text.size() && *accel < 0) {
        *accel = static_cast<int>(out.size());
      }
      continue;
    }
    out += text[i];
  }
  return out;
}

std::vector<std::string> Paragraphs(const std::string& text, bool single) {
  std::vector<std::string> out;
  // Line breaks are removed without a space in their place, so "a\nb" becomes "ab".
  if (single) {
    std::string line;
    for (char c : text)
      if (c != '\r' && c != '\n') line += c;
    out.push_back(line);
    return out;
  }
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      out.push_back(line);
      line.clear();
      // A CR LF pair counts as one break.
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      continue;
    }
    line += text[i];
  }
  // Added even when empty, so text ending in a break gets a last blank line.
  out.push_back(line);
  return out;
}

// Greedy breaking at spaces; the spaces at a break are dropped.
std::vector<std::string> Wrap(const TFontSpec& font, const std::string& para, int width) {
  std::vector<std::string> lines;
  std::string current;
  size_t i = 0;
  while (i < para.size()) {
    size_t end = para.find(' ', i);
    if (end == std::string::npos) end = para.size();
    std::string word = para.substr(i, end - i);
    std::string candidate = current.empty() ? word : current + " " + word;
    // An empty line accepts any word, so a word wider than the limit stands on its own line and
    // overflows instead of being split.
    if (!current.empty() && MeasureText(font, candidate) > width) {
      lines.push_back(current);
      current = word;
    } else {
      current = candidate;
    }
    // Skips one space. Further spaces yield empty words, and joining those restores the run inside
    // a line.
    i = end + 1;
    if (end == para.size()) break;
  }
  lines.push_back(current);
  return lines;
}

}  // namespace

int DrawText(HDC dc, std::string_view text, TRect& rect, uint32_t flags) {
  if (!dc) return 0;
  const TFontSpec& font = dc->Font;
  const TTextMetric tm = GetFontMetrics(font);
  int accel = -1;
  std::string clean = (flags & DT_NOPREFIX) ? std::string(text) : StripPrefix(text, &accel);
  const bool single = flags & DT_SINGLELINE;

  std::vector<TLine> lines;
  size_t consumed = 0;  // byte offset of each paragraph in the cleaned text, for the accelerator
  for (const std::string& para : Paragraphs(clean, single)) {
    std::vector<std::string> parts =
        (flags & DT_WORDBREAK) && !single ? Wrap(font, para, rect.Width()) : std::vector<std::string>{para};
    size_t offset = consumed;
    for (const std::string& part : parts) {
      TLine line{part, -1, MeasureText(font, part)};
      // Wrapping drops spaces, so the part's place is searched for again, starting after the
      // previous part. With "aa bb aa" broken into "aa bb" and "aa", the second search starts at 5
      // and finds 6, not 0.
      size_t at = clean.find(part, offset);
      if (accel >= 0 && at != std::string::npos && static_cast<size_t>(accel) >= at &&
          static_cast<size_t>(accel) < at + part.size())
        line.Underline = accel - static_cast<int>(at);
      if (at != std::string::npos) offset = at + part.size();
      lines.push_back(line);
    }
    consumed += para.size() + 1;
  }
  // Empty text still yields one empty paragraph; without this it would count as one line high.
  if (clean.empty()) lines.clear();

  int widest = 0;
  for (const TLine& l : lines) widest = std::max(widest, l.Width);
  const int total = static_cast<int>(lines.size()) * tm.Height;
  // Left and Top stay fixed. Wrapping has already used the width the caller passed in, and nothing
  // is drawn.
  if (flags & DT_CALCRECT) {
    rect.Right = rect.Left + widest;
    rect.Bottom = rect.Top + total;
    return total;
  }

  int y = rect.Top;
  // Vertical alignment applies to single-line text only: 14 pixel text in a height of 20 starts 3
  // below the top.
  if (single && (flags & DT_VCENTER))
    y = rect.Top + (rect.Height() - tm.Height) / 2;
  else if (single && (flags & DT_BOTTOM))
    y = rect.Bottom - tm.Height;

  const bool hadClip = dc->Clip.has_value();
  const TRegion oldClip = hadClip ? *dc->Clip : TRegion{};
  if (!(flags & DT_NOCLIP)) {
    TRegion r;
    r.Bounds = rect;
    OffsetRect(r.Bounds, dc->Offset.X, dc->Offset.Y);
    // The clip is in device coordinates, hence the offset above. Intersecting means the text
    // cannot escape a clip already set.
    dc->Clip = dc->Clip ? TRegion::Intersect(*dc->Clip, r) : r;
  }
  for (const TLine& line : lines) {
    int x = rect.Left;
    // Centring wins when both alignment flags are given.
    if (flags & DT_CENTER)
      x = rect.Left + (rect.Width() - line.Width) / 2;
    else if (flags & DT_RIGHT)
      x = rect.Right - line.Width;
    if (dc->BkMode == OPAQUE) dc->FillRect({x, y, x + line.Width, y + tm.Height}, dc->BkColor);
    RenderText(*dc, x, y, font, line.Text, dc->TextColor);
    if (line.Underline >= 0 && !(flags & DT_HIDEPREFIX)) {
      const size_t u = static_cast<size_t>(line.Underline);
      // UTF-8 continuation bytes are included, so a two-byte character is underlined across its
      // whole width.
      size_t len = 1;
      while (u + len < line.Text.size() && (static_cast<unsigned char>(line.Text[u + len]) & 0xC0) == 0x80) ++len;
      int ux = x + MeasureText(font, std::string_view(line.Text).substr(0, u));
      int uw = MeasureText(font, std::string_view(line.Text).substr(u, len));
      for (int px = ux; px < ux + uw; ++px) dc->SetPixel(px, y + tm.Ascent + 1, dc->TextColor);
    }
    y += tm.Height;
  }
  if (hadClip)
    dc->Clip = oldClip;
  else
    dc->Clip.reset();
  return total;
}

char AcceleratorChar(std::string_view text) {
  int accel = -1;
  const std::string clean = StripPrefix(text, &accel);
  // Returns a single byte in its original case, 'x' for "E&xit"; for a multi-byte character that
  // is its first byte.
  return accel >= 0 ? clean[static_cast<size_t>(accel)] : '\0';
}

}  // namespace platform
