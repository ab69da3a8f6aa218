// Loading registration text into the registry store, from memory or from a file read a piece at a time:
// decoding, checking every line, then reading it again to apply it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <vector>

#include "inputs/regtext/RegistrationText.h"
#include "platform/Exception.h"
#include "platform/registry/RegData.h"
#include "platform/registry/RegistryStore.h"
#include "platform/text/Text.h"

namespace platform {

namespace {

constexpr std::string_view kHeader4 = kRegistrationHeader4;
constexpr std::string_view kHeader5 = kRegistrationHeader5;

// UTF-16LE text without a BOM: both headers begin with ASCII letters, so their first characters have a
// high byte of zero and a low byte that is not.
bool LooksUtf16le(std::string_view bytes) {
  if (bytes.size() < 8) return false;
  for (size_t i = 0; i < 8; i += 2)
    if (bytes[i] == 0 || bytes[i + 1] != 0) return false;
  return true;
}

// The start of a piece of an input line, so that a message about an enormous line stays readable.
std::string Excerpt(std::string_view s) {
  return s.size() <= 40 ? std::string(s) : std::string(s.substr(0, 40)) + "...";
}

// Windows counts name lengths in UTF-16 units.
size_t Utf16Length(std::string_view s) { return ToWide(s).size(); }

// Where the bytes of a text come from: all of them at once from memory, or a file read a piece at a time, so
// that a big file is never held whole. Reading can start over for a second pass.
class TByteSource {
 public:
  virtual ~TByteSource() = default;
  // All the bytes, when they are in memory already.
  virtual bool Whole(std::string_view& /*all*/) const { return false; }
  // Up to n more bytes into to; 0 at the end.
  virtual size_t Read(char* to, size_t n) = 0;
  virtual void Rewind() = 0;
};

class TMemorySource : public TByteSource {
 public:
  explicit TMemorySource(std::string_view bytes) : FBytes(bytes) {}
  bool Whole(std::string_view& all) const override {
    all = FBytes;
    return true;
  }
  size_t Read(char* to, size_t n) override {
    n = std::min(n, FBytes.size() - FPos);
    if (n) std::memcpy(to, FBytes.data() + FPos, n);
    FPos += n;
    return n;
  }
  void Rewind() override { FPos = 0; }

 private:
  std::string_view FBytes;
  size_t FPos = 0;
};

class TFileSource : public TByteSource {
 public:
  explicit TFileSource(const std::string& path) : FPath(path), FFd(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    if (FFd < 0) throw EInputError(path, 0, std::strerror(errno));
    FStamp = Stamp();
  }
  ~TFileSource() override { ::close(FFd); }
  TFileSource(const TFileSource&) = delete;
  TFileSource& operator=(const TFileSource&) = delete;

  size_t Read(char* to, size_t n) override {
    for (;;) {
      const ssize_t got = ::read(FFd, to, n);
      if (got >= 0) return static_cast<size_t>(got);
      if (errno != EINTR) throw EInputError(FPath, 0, std::strerror(errno));
    }
  }
  void Rewind() override {
    if (::lseek(FFd, 0, SEEK_SET) != 0) throw EInputError(FPath, 0, std::strerror(errno));
    CheckUnchanged();
  }
  // The second pass applies what the first one checked, so a file written meanwhile is refused.
  void CheckUnchanged() const {
    if (Stamp() != FStamp) throw EInputError(FPath, 0, "the file changed while it was read");
  }

 private:
  std::array<int64_t, 4> Stamp() const {
    struct stat st {};
    if (::fstat(FFd, &st) != 0) throw EInputError(FPath, 0, std::strerror(errno));
    return {static_cast<int64_t>(st.st_size), static_cast<int64_t>(st.st_mtim.tv_sec),
            static_cast<int64_t>(st.st_mtim.tv_nsec), static_cast<int64_t>(st.st_ino)};
  }
  std::string FPath;
  int FFd;
  std::array<int64_t, 4> FStamp{};
};

// The lines of a text one at a time, numbered from 1: CR, LF or CR LF end a line, and a last line without a
// break counts when it is not empty. The text is decoded to the code page (it is UTF-8, or UTF-16LE with a
// BOM or recognised by its first characters) a piece at a time. A line stays valid until the next call.
class TLineReader {
 public:
  TLineReader(TByteSource& bytes, const std::string& source) : FBytes(bytes), FSource(source) { Start(); }

  void Restart() {
    FBytes.Rewind();
    Start();
  }

  bool AtEnd() { return FPos >= FText.size() && !Fill(); }
  bool Next(std::string_view& line, int& number) {
    if (AtEnd()) return false;
    size_t end = FPos;
    for (;;) {
      while (end < FText.size() && FText[end] != '\r' && FText[end] != '\n') ++end;
      // A CR that ends what has been read may be the first half of a CR LF.
      const bool more = end == FText.size() || (FText[end] == '\r' && end + 1 == FText.size());
      const size_t consumed = FPos;
      if (!more || !Fill()) break;
      end -= consumed;
    }
    line = FText.substr(FPos, end - FPos);
    FPos = end;
    if (FPos < FText.size()) {
      if (FText[FPos] == '\r' && FPos + 1 < FText.size() && FText[FPos + 1] == '\n') ++FPos;
      ++FPos;
    }
    number = FNumber++;
    return true;
  }

 private:
  enum class TEncoding { Utf8, Utf16le };
  static constexpr size_t kPiece = size_t(1) << 20;

  void Start() {
    FNumber = 1;
    FPos = 0;
    FEnded = false;
    FCarry.clear();
    FBuffer.clear();
    FText = {};
    // Enough bytes to tell the encoding by; they are then taken as the start of the text.
    std::string head(8, '\0');
    size_t got = 0, n = 0;
    while (got < head.size() && (n = FBytes.Read(head.data() + got, head.size() - got)) > 0) got += n;
    head.resize(got);
    FEnded = got < 8;
    size_t skip = 0;
    FEncoding = TEncoding::Utf8;
    if (got >= 2 && static_cast<uint8_t>(head[0]) == 0xFF && static_cast<uint8_t>(head[1]) == 0xFE) {
      FEncoding = TEncoding::Utf16le;
      skip = 2;
    } else if (LooksUtf16le(head)) {
      FEncoding = TEncoding::Utf16le;
    } else if (got >= 2 && static_cast<uint8_t>(head[0]) == 0xFE && static_cast<uint8_t>(head[1]) == 0xFF) {
      throw EInputError(FSource, 1, "UTF-16 big-endian files are not supported; save the file as UTF-16LE or UTF-8");
    } else if (head.compare(0, 3, "\xEF\xBB\xBF") == 0) {
      skip = 3;
    }
    std::string_view all;
    if (FEncoding == TEncoding::Utf8 && FBytes.Whole(all)) {
      // Text in memory that needs no decoding is read where it lies.
      FText = all.substr(std::min(skip, all.size()));
      FEnded = true;
      return;
    }
    Take(std::string_view(head).substr(std::min(skip, head.size())));
    FText = FBuffer;
  }

  // Decodes raw bytes onto the end of the buffer.
  void Take(std::string_view raw) {
    if (FEncoding == TEncoding::Utf8) {
      FBuffer.append(raw);
      return;
    }
    FCarry.append(raw);
    std::u16string w;
    w.reserve(FCarry.size() / 2);
    size_t i = 0;
    for (; i + 1 < FCarry.size(); i += 2)
      w += static_cast<char16_t>(static_cast<uint8_t>(FCarry[i]) | (static_cast<uint8_t>(FCarry[i + 1]) << 8));
    // The first half of a surrogate pair waits for the second, so that a pair split between pieces decodes
    // as one character.
    if (!FEnded && !w.empty() && w.back() >= 0xD800 && w.back() <= 0xDBFF) {
      w.pop_back();
      i -= 2;
    }
    FCarry.erase(0, i);
    FBuffer += FromWide(w);
  }

  // Reads the next piece after what is still unread; false when nothing more came.
  bool Fill() {
    if (FEnded) return false;
    FBuffer.erase(0, FPos);
    FPos = 0;
    const size_t had = FBuffer.size();
    while (!FEnded && FBuffer.size() == had) {
      if (FEncoding == TEncoding::Utf8) {
        const size_t at = FBuffer.size();
        FBuffer.resize(at + kPiece);
        const size_t got = FBytes.Read(FBuffer.data() + at, kPiece);
        FBuffer.resize(at + got);
        FEnded = got == 0;
      } else {
        FRaw.resize(kPiece);
        const size_t got = FBytes.Read(FRaw.data(), FRaw.size());
        FEnded = got == 0;
        Take(std::string_view(FRaw).substr(0, got));
      }
    }
    FText = FBuffer;
    return FBuffer.size() > had;
  }

  TByteSource& FBytes;
  const std::string& FSource;
  TEncoding FEncoding = TEncoding::Utf8;
  std::string_view FText;  // the unread part starts at FPos; FBuffer, or the whole text when it is in memory
  size_t FPos = 0;
  bool FEnded = false;
  int FNumber = 1;
  std::string FBuffer, FRaw;
  std::string FCarry;  // bytes read but not yet decoded
};

struct TLine {
  int Number;
};

struct TOpKey {
  std::string FullName;
  bool Delete;
};
struct TOpValue {
  std::string Name;
  bool Delete;
  uint32_t Type;
  std::vector<uint8_t> Data;
};

class TParser {
 public:
  TParser(const std::string& source, bool unicode) : FSource(source), FUnicode(unicode) {}

  [[noreturn]] void Fail(int line, const std::string& what) const { throw EInputError(FSource, line, what); }

  TOpKey KeyLine(const TLine& l, const std::string& s) const {
    if (s.back() != ']') Fail(l.Number, "key line must end with ']'");
    std::string inner = s.substr(1, s.size() - 2);
    const bool del = !inner.empty() && inner[0] == '-';
    if (del) inner.erase(0, 1);
    const size_t slash = inner.find('\\');
    const std::string root = inner.substr(0, slash);
    if (!RootKeyFromName(root)) Fail(l.Number, "unknown root key '" + Excerpt(root) + "'");
    std::string rest = slash == std::string::npos ? std::string() : inner.substr(slash + 1);
    // "[ROOT\]" names the root itself, as hivexregedit writes a hive's top key.
    if (!rest.empty() && rest.back() == '\\') rest.pop_back();
    std::string path, name;
    size_t depth = 0;
    for (size_t i = 0; i < rest.size();) {
      if (rest[i] == '"') {
        // A quoted name, as the saver writes one that the line could not hold as it is.
        name = Quoted(l, rest, i);
        if (i < rest.size() && rest[i] != '\\') Fail(l.Number, "a quoted key name must be followed by '\\' or ']'");
        if (name.find('\\') != std::string::npos) Fail(l.Number, "key name holds a backslash: '" + Excerpt(name) + "'");
      } else {
        const size_t end = std::min(rest.find('\\', i), rest.size());
        name.assign(rest, i, end - i);
        i = end;
      }
      if (name.empty()) Fail(l.Number, "empty key name in '" + Excerpt(inner) + "'");
      if (Utf16Length(name) > kMaxKeyNameLength)
        Fail(l.Number, "key name longer than " + std::to_string(kMaxKeyNameLength) + " characters");
      // Deeper keys than Windows allows would make every recursive walk of the tree a stack hazard.
      if (++depth > kMaxKeyDepth) Fail(l.Number, "key path deeper than " + std::to_string(kMaxKeyDepth) + " levels");
      if (depth > 1) path += '\\';
      path += name;
      if (i < rest.size()) ++i;  // the backslash before the next name
    }
    if (del && path.empty()) Fail(l.Number, "a root key cannot be deleted");
    return TOpKey{RootKeyName(RootKeyFromName(root)) + (path.empty() ? "" : "\\" + path), del};
  }

  // Reads a quoted text starting at s[i] == '"'; leaves i after the closing quote.
  std::string Quoted(const TLine& l, const std::string& s, size_t& i) const {
    std::string out;
    ++i;
    while (i < s.size() && s[i] != '"') {
      if (s[i] != '\\') {
        out += s[i++];
        continue;
      }
      if (i + 1 >= s.size()) Fail(l.Number, "unterminated string");
      const char e = s[i + 1];
      if (e == '\\' || e == '"') {
        out += e;
        i += 2;
      } else if (e == '0') {
        out += '\0';
        i += 2;
      } else if (e == 'x' && i + 3 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 2])) &&
                 std::isxdigit(static_cast<unsigned char>(s[i + 3]))) {
        out += static_cast<char>(std::stoi(s.substr(i + 2, 2), nullptr, 16));
        i += 4;
      } else {
        Fail(l.Number, std::string("unknown escape '\\") + e + "' in string (use \\\\ for a backslash)");
      }
    }
    if (i >= s.size()) Fail(l.Number, "unterminated string");
    ++i;
    return out;
  }

  void ExpectEnd(const TLine& l, const std::string& s, size_t i) const {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    if (i < s.size()) Fail(l.Number, "unexpected text after the value: '" + Excerpt(s.substr(i)) + "'");
  }

  std::vector<uint8_t> HexBytes(const TLine& l, const std::string& list) const {
    std::vector<uint8_t> out;
    size_t i = 0;
    while (i < list.size()) {
      while (i < list.size() && (list[i] == ' ' || list[i] == '\t')) ++i;
      if (i >= list.size()) break;
      size_t end = list.find(',', i);
      if (end == std::string::npos) end = list.size();
      const std::string b = Trim(list.substr(i, end - i));
      if (b.empty() && end < list.size()) Fail(l.Number, "empty byte in hex list");
      if (!b.empty()) {
        if (b.size() > 2 || !std::isxdigit(static_cast<unsigned char>(b[0])) ||
            (b.size() == 2 && !std::isxdigit(static_cast<unsigned char>(b[1]))))
          Fail(l.Number, "bad hex byte '" + Excerpt(b) + "'");
        out.push_back(static_cast<uint8_t>(std::stoi(b, nullptr, 16)));
      }
      i = end + 1;
    }
    return out;
  }

  TOpValue ValueLine(const TLine& l, const std::string& s) const {
    TOpValue v{};
    size_t i = 0;
    if (s[0] == '@') {
      i = 1;
    } else {
      v.Name = Quoted(l, s, i);
      if (Utf16Length(v.Name) > kMaxValueNameLength)
        Fail(l.Number, "value name longer than " + std::to_string(kMaxValueNameLength) + " characters");
    }
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    if (i >= s.size() || s[i] != '=') Fail(l.Number, "expected '=' after the value name");
    ++i;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    const std::string rest = s.substr(i);
    if (rest == "-") {
      v.Delete = true;
      return v;
    }
    if (!rest.empty() && rest[0] == '"') {
      std::string text = Quoted(l, s, i);
      ExpectEnd(l, s, i);
      v.Type = REG_SZ;
      v.Data = StringRegData(text);
      return v;
    }
    if (StartsText("dword:", rest)) {
      const std::string digits = Trim(rest.substr(6));
      if (digits.empty() || digits.size() > 8 ||
          digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        Fail(l.Number, "dword needs 1 to 8 hex digits, got '" + Excerpt(digits) + "'");
      v.Type = REG_DWORD;
      v.Data = DwordRegData(static_cast<uint32_t>(std::stoul(digits, nullptr, 16)));
      return v;
    }
    if (StartsText("hex:", rest)) {
      v.Type = REG_BINARY;
      v.Data = HexBytes(l, rest.substr(4));
      return v;
    }
    if (StartsText("hex(", rest) || StartsText("str(", rest)) {
      const size_t close = rest.find("):");
      const std::string num = close == std::string::npos ? std::string() : rest.substr(4, close - 4);
      if (num.empty() || num.size() > 8 || num.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        Fail(l.Number, "expected a hex type number in '" + rest.substr(0, 4) + "N):'");
      v.Type = static_cast<uint32_t>(std::stoul(num, nullptr, 16));
      if (StartsText("hex(", rest)) {
        v.Data = HexBytes(l, rest.substr(close + 2));
        if (IsTextType(v.Type) && !FUnicode) v.Data = CodePageToRegData(std::string(v.Data.begin(), v.Data.end()));
        return v;
      }
      if (!IsTextType(v.Type)) Fail(l.Number, "str() takes the string types 1, 2 or 7");
      size_t j = i + close + 2;
      if (j >= s.size() || s[j] != '"') Fail(l.Number, "expected a quoted text after str(" + num + "):");
      std::string text = Quoted(l, s, j);
      ExpectEnd(l, s, j);
      text += '\0';
      if (v.Type == REG_MULTI_SZ) text += '\0';
      v.Data = CodePageToRegData(text);
      return v;
    }
    Fail(l.Number, "unknown value data '" + rest.substr(0, 24) + "'");
  }

 private:
  const std::string& FSource;
  bool FUnicode;
};

}  // namespace

namespace {

// Reads every line after the header; applies each to the store as it goes when one is given.
void ReadBody(TLineReader& lines, const TParser& parser, TRegistryStore* store) {
  bool inKey = false;
  TRegKeyNode* current = nullptr;
  std::string_view raw, more;
  int number = 0, continued = 0;
  while (lines.Next(raw, number)) {
    std::string s = TrimLeft(raw);
    if (s.empty() || s[0] == ';') continue;
    s = TrimRight(s);
    while (!s.empty() && s.back() == '\\' && s[0] != '[' && !lines.AtEnd()) {
      s.pop_back();
      lines.Next(more, continued);
      s += Trim(more);
    }
    if (!s.empty() && s.back() == '\\' && s[0] != '[') parser.Fail(number, "the file ends inside this continued line");
    const TLine line{number};
    if (s[0] == '[') {
      const TOpKey k = parser.KeyLine(line, s);
      inKey = !k.Delete;
      if (!store) continue;
      if (k.Delete) {
        store->DeleteFullName(k.FullName);
        current = nullptr;
      } else {
        current = store->CreateFullName(k.FullName);
      }
    } else if (s[0] == '"' || s[0] == '@') {
      if (!inKey) parser.Fail(number, "value line outside a key");
      TOpValue v = parser.ValueLine(line, s);
      if (!store || !current) continue;
      if (v.Delete)
        current->DeleteValue(v.Name);
      else
        current->SetValue(v.Name, v.Type, std::move(v.Data));
    } else {
      parser.Fail(number,
                  "expected a key line '[...]', a value line '\"name\"=...' or '@=...', got '" + s.substr(0, 24) + "'");
    }
  }
}

// Whether the text is a Version 5.00 one; raises EInputError when the first non-empty line is no header.
bool ReadHeader(TLineReader& lines, const std::string& source) {
  std::string_view first;
  int number = 0;
  bool found = false;
  while (!found && lines.Next(first, number)) found = !Trim(first).empty();
  if (!found) throw EInputError(source, 1, "empty file: expected the header REGEDIT4 or " + std::string(kHeader5));
  const std::string header = Trim(first);
  if (header != kHeader4 && header != kHeader5)
    throw EInputError(
        source, number,
        "expected the header REGEDIT4 or " + std::string(kHeader5) + ", got '" + header.substr(0, 40) + "'");
  return header == kHeader5;
}

void Load(TRegistryStore& store, TByteSource& bytes, const std::string& source) {
  TLineReader lines(bytes, source);
  const TParser parser(source, ReadHeader(lines, source));
  // The whole text is checked before the store changes, so a bad line leaves the store as it was, and read
  // again to apply it: nothing is held but the store itself.
  ReadBody(lines, parser, nullptr);
  lines.Restart();
  ReadHeader(lines, source);
  ReadBody(lines, parser, &store);
}

}  // namespace

void LoadRegistrationText(TRegistryStore& store, std::string_view bytes, const std::string& source) {
  TMemorySource text(bytes);
  Load(store, text, source);
}

void LoadRegistrationFile(TRegistryStore& store, const std::string& path) {
  TFileSource file(path);
  Load(store, file, path);
  file.CheckUnchanged();
}

}  // namespace platform
