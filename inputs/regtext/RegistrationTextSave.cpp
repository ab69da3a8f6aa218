// Saving the registry store as registration text, every type and name kept: a key name that a key line
// could not hold as it is goes in quotes, as value names do.
#include <algorithm>
#include <array>
#include <cstring>
#include <ostream>
#include <span>
#include <vector>

#include "inputs/regtext/RegistrationText.h"
#include "platform/io/ChunkedWriter.h"
#include "platform/registry/RegData.h"
#include "platform/registry/RegistryStore.h"
#include "platform/text/Hex.h"
#include "platform/text/Text.h"

namespace platform {

namespace {

// How quoted text writes a character: most stand for themselves, five take an escape.
struct TEscape {
  uint8_t Length;
  char Text[4];
};
constexpr std::array<TEscape, 256> kEscapes = [] {
  std::array<TEscape, 256> t{};
  for (size_t c = 0; c < 256; ++c) t[c] = {1, {static_cast<char>(c), 0, 0, 0}};
  t['\\'] = {2, {'\\', '\\', 0, 0}};
  t['"'] = {2, {'\\', '"', 0, 0}};
  t['\0'] = {2, {'\\', '0', 0, 0}};
  t['\r'] = {4, {'\\', 'x', '0', 'D'}};
  t['\n'] = {4, {'\\', 'x', '0', 'A'}};
  return t;
}();
constexpr size_t kMaxEscape = 4;

// A key name in its key line: as it is, or in quotes with the escapes of quoted text when it holds a
// character that would end the line or the key line early (CR, LF, ']'), a NUL, or begins with the quote
// that marks a quoted name. Inside the quotes ']' is escaped too, so that the line holds no ']' before its
// last character. Every other name is written as it is, so ordinary key lines keep their bytes.
constexpr std::array<TEscape, 256> kKeyNameEscapes = [] {
  std::array<TEscape, 256> t = kEscapes;
  t[']'] = {4, {'\\', 'x', '5', 'D'}};
  return t;
}();

bool QuotesKeyName(std::string_view name) {
  if (!name.empty() && name[0] == '"') return true;
  for (const char c : name)
    if (c == '\r' || c == '\n' || c == '\0' || c == ']') return true;
  return false;
}

size_t KeyNameSize(std::string_view name) {
  if (!QuotesKeyName(name)) return name.size();
  size_t size = 2;
  for (const char c : name) size += kKeyNameEscapes[static_cast<uint8_t>(c)].Length;
  return size;
}

void AppendKeyName(std::string& path, std::string_view name) {
  if (!QuotesKeyName(name)) {
    path += name;
    return;
  }
  path += '"';
  for (const char c : name) {
    const TEscape& e = kKeyNameEscapes[static_cast<uint8_t>(c)];
    path.append(e.Text, e.Length);
  }
  path += '"';
}

// The output, written through a cursor into room made ahead: each piece asks for at most the room it can
// take, so the characters themselves go in without a check each.
class TWriter {
 public:
  // sink, when given, takes the text a megabyte at a time between values, and out is then only a buffer.
  explicit TWriter(std::string& out, TChunkedWriter* sink = nullptr) : FOut(out), FEnd(out.size()), FSink(sink) {}
  ~TWriter() { FOut.resize(FEnd); }
  TWriter(const TWriter&) = delete;
  TWriter& operator=(const TWriter&) = delete;

  // Grows the text a little past what is asked, so that only what is written is ever touched: the pages of
  // a text of megabytes cost more to fault in than to fill.
  char* Room(size_t n) {
    if (FOut.size() - FEnd < n) {
      const size_t want = FEnd + n + kStep;
      if (want > FOut.capacity()) FOut.reserve(std::max(want, FOut.capacity() * 2));
      FOut.resize(want);
    }
    return FOut.data() + FEnd;
  }
  void Done(const char* end) { FEnd = static_cast<size_t>(end - FOut.data()); }
  size_t Size() const { return FEnd; }
  void Rewind(size_t size) { FEnd = size; }
  const char* At(size_t offset) const { return FOut.data() + offset; }

  void Append(std::string_view s) {
    char* p = Room(s.size());
    std::memcpy(p, s.data(), s.size());
    Done(p + s.size());
  }
  // Between values and keys: hands what is written to the sink once there is a megabyte of it, or at the end.
  void Flush(bool atEnd = false) {
    if (FSink && FSink->Offer(std::string_view(FOut.data(), FEnd), atEnd)) FEnd = 0;
  }

 private:
  static constexpr size_t kStep = 64 * 1024;
  std::string& FOut;
  size_t FEnd;
  TChunkedWriter* FSink;
};

char* Put(char* p, std::string_view s) {
  std::memcpy(p, s.data(), s.size());
  return p + s.size();
}

char* PutEscaped(char* p, std::string_view s) {
  for (const char c : s) {
    const TEscape& e = kEscapes[static_cast<uint8_t>(c)];
    std::memcpy(p, e.Text, kMaxEscape);  // room is made for the longest escape of every character
    p += e.Length;
  }
  return p;
}

// The text whose canonical encoding (plus `terminator` NULs) is exactly data, if there is one; the slow way,
// for text beyond ASCII.
bool CleanText(std::span<const uint8_t> data, size_t bodySize, bool allowNul, std::string& text) {
  const std::span<const uint8_t> body = data.first(bodySize);
  text = RegDataToCodePage(body);
  if (!allowNul && text.find('\0') != std::string::npos) return false;
  const std::vector<uint8_t> again = CodePageToRegData(text);
  return std::equal(again.begin(), again.end(), body.begin(), body.end());
}

// Writes the quoted text of string data, prefix first, if the data is the exact encoding of a text with
// `terminator` NULs; false (and nothing kept) when it is not, so the data goes out as hex.
bool PutText(TWriter& w, std::span<const uint8_t> data, std::string_view prefix, size_t terminator, bool allowNul,
             std::string& text) {
  if (data.size() % 2 != 0 || data.size() < 2 * terminator) return false;
  const size_t bodySize = data.size() - 2 * terminator;
  for (size_t k = bodySize; k < data.size(); ++k)
    if (data[k] != 0) return false;
  const size_t start = w.Size();
  // Plain ASCII, the common case, encodes back to itself: each unit's low byte is the character.
  char* p = Put(w.Room(prefix.size() + bodySize / 2 * kMaxEscape + 3), prefix);
  const uint8_t* unit = data.data();
  const uint8_t* const end = unit + bodySize;
  for (; unit != end; unit += 2) {
    const uint8_t c = unit[0];
    if (unit[1] != 0 || c >= 0x80 || (c == 0 && !allowNul)) break;
    const TEscape& e = kEscapes[c];
    std::memcpy(p, e.Text, kMaxEscape);
    p += e.Length;
  }
  if (unit == end) {
    w.Done(Put(p, "\"\r\n"));
    return true;
  }
  w.Rewind(start);
  if (!CleanText(data, bodySize, allowNul, text)) return false;
  p = PutEscaped(Put(w.Room(prefix.size() + text.size() * kMaxEscape + 3), prefix), text);
  w.Done(Put(p, "\"\r\n"));
  return true;
}

// The list of bytes after the value's name and '=', continued with "\" and an indent after the comma that
// takes a line past 76 characters. lineStart is where the value's line begins.
void PutHex(TWriter& w, size_t lineStart, std::span<const uint8_t> data) {
  constexpr size_t kMaxLine = 76;
  constexpr std::string_view kContinue = "\\\r\n  ";
  const size_t n = data.size();
  // Three characters a byte (and the fourth of the last piece), a continuation at least every 25 bytes.
  char* p = w.Room(3 * n + 1 + (n / 25 + 1) * kContinue.size() + 2);
  size_t column = static_cast<size_t>(p - w.At(lineStart));
  const uint8_t* b = data.data();
  size_t left = n;
  while (left > 0) {
    // Bytes on this line: up to and including the one whose comma passes the limit.
    size_t take = column + 3 > kMaxLine ? 1 : (kMaxLine - column) / 3 + 1;
    if (take > left) take = left;
    for (size_t k = 0; k < take; ++k) {
      std::memcpy(p, HexPiece(b[k], THexCase::kLower), 4);
      p += 3;
    }
    b += take;
    left -= take;
    if (left == 0) {
      --p;  // the last byte takes no comma
      break;
    }
    p = Put(p, kContinue);
    column = 2;
  }
  w.Done(Put(p, "\r\n"));
}

void PutValue(TWriter& w, const TRegValue& v, std::string& text) {
  const size_t lineStart = w.Size();
  {
    char* p = w.Room(v.Name.size() * kMaxEscape + 2);
    if (v.Name.empty()) {
      *p++ = '@';
    } else {
      *p++ = '"';
      p = PutEscaped(p, v.Name);
      *p++ = '"';
    }
    w.Done(p);
  }
  if (v.Type == REG_SZ && PutText(w, v.Data, "=\"", 1, false, text)) return;
  if (v.Type == REG_EXPAND_SZ && PutText(w, v.Data, "=str(2):\"", 1, false, text)) return;
  if (v.Type == REG_MULTI_SZ && PutText(w, v.Data, "=str(7):\"", 2, true, text)) return;
  if (v.Type == REG_DWORD && v.Data.size() == 4) {
    char* p = Put(w.Room(7 + 8 + 2), "=dword:");
    for (size_t k = 4; k-- > 0;) p = PutHexByte(p, v.Data[k], THexCase::kLower);
    w.Done(Put(p, "\r\n"));
    return;
  }
  if (v.Type == REG_BINARY) {
    w.Append("=hex:");
  } else {
    w.Append("=hex(");
    w.Append(LowerCase(IntToHex(v.Type, 1)));
    w.Append("):");
  }
  PutHex(w, lineStart, v.Data);
}

// At least the size of the text PutKey writes for the key when every string value takes the quick way: the
// text is then made once at its full size.
size_t SizeBound(const TRegKeyNode& key, size_t pathSize) {
  if (!key.LinkTarget().empty()) return 0;
  size_t size = pathSize + 5;
  for (const auto& v : key.Values()) {
    const size_t n = v.Data.size();
    size += v.Name.size() * kMaxEscape + 16 + 3 * n + (n / 25 + 1) * 5;
  }
  for (const auto& sub : key.Subkeys()) size += SizeBound(*sub, pathSize + 1 + KeyNameSize(sub->Name()));
  return size;
}

// path holds the key's full name on entry and again on return.
void PutKey(TWriter& w, const TRegKeyNode& key, std::string& path, bool isRoot, std::string& text) {
  if (!key.LinkTarget().empty()) return;
  if (!isRoot || !key.Values().empty()) {
    char* p = w.Room(path.size() + 5);
    *p++ = '[';
    p = Put(p, path);
    w.Done(Put(p, "]\r\n"));
    for (const auto& v : key.Values()) {
      PutValue(w, v, text);
      w.Flush();
    }
    w.Append("\r\n");
  }
  const size_t length = path.size();
  for (const auto& sub : key.Subkeys()) {
    path += '\\';
    AppendKeyName(path, sub->Name());
    PutKey(w, *sub, path, false, text);
    path.resize(length);
  }
}

}  // namespace

std::string SaveRegistrationText(const TRegistryStore& store) { return SaveRegistrationText(store, 0); }

namespace {
struct TTop {
  const TRegKeyNode* Node;
  std::string Path;
  bool IsRoot;
};

// The keys the text starts from: each root, or the keys a merged root shows when it is the one asked for.
std::vector<TTop> Tops(const TRegistryStore& store, HKEY onlyRoot) {
  std::vector<TTop> tops;
  for (HKEY root :
       {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER, HKEY_CLASSES_ROOT, HKEY_USERS, HKEY_CURRENT_CONFIG, HKEY_DYN_DATA}) {
    if (onlyRoot != 0 && root != onlyRoot) continue;
    if (!store.IsMergedRoot(root)) {
      tops.push_back({store.Root(root), RootKeyName(root), true});
    } else if (onlyRoot != 0) {
      // A merged root is a view: its content is written where it is kept.
      for (const char* source : {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes", "HKEY_CURRENT_USER\\Software\\Classes"})
        if (const TRegKeyNode* node = store.FindFullName(source)) tops.push_back({node, source, false});
    }
  }
  return tops;
}

void PutText(TWriter& w, std::vector<TTop>& tops) {
  w.Append(kRegistrationHeader5);
  w.Append("\r\n\r\n");
  std::string text;  // one buffer for every value's text
  for (TTop& t : tops) PutKey(w, *t.Node, t.Path, t.IsRoot, text);
  w.Flush(true);
}
}  // namespace

std::string SaveRegistrationText(const TRegistryStore& store, HKEY onlyRoot) {
  std::vector<TTop> tops = Tops(store, onlyRoot);
  std::string out;
  size_t bound = kRegistrationHeader5.size() + 4;
  for (const TTop& t : tops) bound += SizeBound(*t.Node, t.Path.size());
  out.reserve(bound);
  {
    TWriter w(out);
    PutText(w, tops);
  }
  return out;
}

void SaveRegistrationText(const TRegistryStore& store, HKEY onlyRoot, std::ostream& out) {
  std::vector<TTop> tops = Tops(store, onlyRoot);
  std::string buffer;
  buffer.reserve(2 * TChunkedWriter::kChunkSize);
  TChunkedWriter sink(out);
  TWriter w(buffer, &sink);
  PutText(w, tops);
}

std::string QuotedText(std::string_view text) {
  std::string out(text.size() * kMaxEscape + 2, '\0');
  char* p = out.data();
  *p++ = '"';
  p = PutEscaped(p, text);
  *p++ = '"';
  out.resize(static_cast<size_t>(p - out.data()));
  return out;
}

}  // namespace platform
