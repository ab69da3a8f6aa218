// Single-byte text helpers and the one code-page conversion routine.
#include "platform/text/Text.h"

#include <cmath>

#include "platform/text/Ascii.h"
#include "platform/text/Hex.h"
#include "platform/text/Utf16.h"

namespace platform {

char UpCase(char c) { return UpperAscii(c); }

std::string UpperCase(std::string_view s) {
  std::string r(s.size(), '\0');
  UpperAsciiInto(s, r.data());
  return r;
}

std::string LowerCase(std::string_view s) {
  std::string r(s.size(), '\0');
  LowerAsciiInto(s, r.data());
  return r;
}

int CompareText(std::string_view a, std::string_view b) { return CompareIgnoringCase(a, b); }

bool SameText(std::string_view a, std::string_view b) { return EqualIgnoringCase(a, b); }

bool StartsText(std::string_view prefix, std::string_view s) { return HasPrefixIgnoringCase(s, prefix); }

bool EndsText(std::string_view suffix, std::string_view s) {
  return s.size() >= suffix.size() && SameText(s.substr(s.size() - suffix.size()), suffix);
}

bool ContainsText(std::string_view s, std::string_view sub) {
  if (sub.empty()) return true;
  if (sub.size() > s.size()) return false;
  for (size_t i = 0; i + sub.size() <= s.size(); ++i)
    if (SameText(s.substr(i, sub.size()), sub)) return true;
  return false;
}

int Pos(std::string_view sub, std::string_view s, int offset) {
  if (sub.empty() || offset < 1 || static_cast<size_t>(offset) > s.size()) return 0;
  const size_t at = s.find(sub, static_cast<size_t>(offset - 1));
  return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

std::string Copy(std::string_view s, int index, int count) {
  if (index < 1) index = 1;
  if (count <= 0 || static_cast<size_t>(index) > s.size()) return {};
  return std::string(s.substr(static_cast<size_t>(index - 1), static_cast<size_t>(count)));
}

static bool IsTrimmed(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string TrimLeft(std::string_view s) {
  size_t b = 0;
  while (b < s.size() && IsTrimmed(s[b])) ++b;
  return std::string(s.substr(b));
}

std::string TrimRight(std::string_view s) {
  size_t e = s.size();
  while (e > 0 && IsTrimmed(s[e - 1])) --e;
  return std::string(s.substr(0, e));
}

std::string Trim(std::string_view s) { return TrimLeft(TrimRight(s)); }

std::string IncludeTrailingBackslash(std::string_view s) {
  std::string r(s);
  if (r.empty() || r.back() != '\\') r += '\\';
  return r;
}

std::string ExcludeTrailingBackslash(std::string_view s) {
  std::string r(s);
  if (!r.empty() && r.back() == '\\') r.pop_back();
  return r;
}

std::string StringReplaceAll(std::string_view s, std::string_view from, std::string_view to, bool ignoreCase) {
  if (from.empty()) return std::string(s);
  std::string r;
  size_t i = 0;
  while (i < s.size()) {
    const bool hit = i + from.size() <= s.size() &&
                     (ignoreCase ? SameText(s.substr(i, from.size()), from) : s.substr(i, from.size()) == from);
    if (hit) {
      r += to;
      i += from.size();
    } else {
      r += s[i++];
    }
  }
  return r;
}

std::string IntToStr(int64_t v) { return std::to_string(v); }

std::string IntToHex(uint64_t v, int digits) {
  // As printf's "%0*llX" into 32 bytes: at least digits digits (a negative count pads with spaces after), cut
  // to the 31 characters that fit.
  char buf[16];
  char* const end = buf + sizeof buf;
  char* p = end;
  do {
    *--p = HexDigit(v & 0x0F, THexCase::kUpper);
    v >>= 4;
  } while (v != 0);
  const auto length = static_cast<int>(end - p);
  std::string out;
  if (digits > length) out.assign(static_cast<size_t>(digits - length), '0');
  out.append(p, end);
  if (-digits > length) out.append(static_cast<size_t>(-digits - length), ' ');
  if (out.size() > 31) out.resize(31);
  return out;
}

void ForEachLine(std::string_view text, const std::function<void(int, std::string_view)>& fn) {
  int line = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view l = text.substr(start, end - start);
    start = end + 1;
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    fn(++line, l);
  }
}

int64_t Round(double v) {
  const double f = std::floor(v);
  const double diff = v - f;
  if (diff > 0.5) return static_cast<int64_t>(f) + 1;
  if (diff < 0.5) return static_cast<int64_t>(f);
  const auto fi = static_cast<int64_t>(f);
  return (fi % 2 == 0) ? fi : fi + 1;
}

std::u16string ToWide(std::string_view s) {
  // Registry text is nearly all ASCII: that run is widened in one pass before the general decoder starts.
  size_t ascii = 0;
  while (ascii < s.size() && static_cast<unsigned char>(s[ascii]) < 0x80) ++ascii;
  std::u16string out(ascii, u'\0');
  for (size_t k = 0; k < ascii; ++k) out[k] = static_cast<char16_t>(s[k]);
  if (ascii == s.size()) return out;
  out.reserve(s.size());
  size_t i = ascii;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    char32_t cp;
    size_t len;
    if (c < 0x80) {
      cp = c;
      len = 1;
    } else if ((c & 0xE0) == 0xC0) {
      cp = c & 0x1F;
      len = 2;
    } else if ((c & 0xF0) == 0xE0) {
      cp = c & 0x0F;
      len = 3;
    } else if ((c & 0xF8) == 0xF0) {
      cp = c & 0x07;
      len = 4;
    } else {
      out += u'\uFFFD';
      ++i;
      continue;
    }
    bool ok = i + len <= s.size();
    for (size_t k = 1; ok && k < len; ++k) {
      const auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80)
        ok = false;
      else
        cp = (cp << 6) | (cc & 0x3F);
    }
    const bool overlong = (len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000);
    if (!ok || overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out += u'\uFFFD';
      ++i;
      continue;
    }
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
    i += len;
  }
  return out;
}

std::string FromWide(std::u16string_view s) {
  size_t ascii = 0;
  while (ascii < s.size() && s[ascii] < 0x80) ++ascii;
  std::string out(ascii, '\0');
  for (size_t k = 0; k < ascii; ++k) out[k] = static_cast<char>(s[k]);
  if (ascii == s.size()) return out;
  out.resize(ascii + 3 * (s.size() - ascii));
  char* o = out.data() + ascii;
  const std::u16string_view rest = s.substr(ascii);
  PutUtf16AsUtf8([rest](size_t i) { return static_cast<uint32_t>(rest[i]); }, rest.size(), o, true);
  out.resize(static_cast<size_t>(o - out.data()));
  return out;
}

}  // namespace platform
