// The platform string list. A list set from text keeps the text whole and the lines as views into it, so
// that a large file costs one allocation for its text and one for its line bounds, not one per line.
#include "platform/text/StringList.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/Exception.h"
#include "platform/io/HostFiles.h"
#include "platform/text/Text.h"

namespace platform {

namespace {
[[noreturn]] void OutOfBounds(int index) {
  throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

// Position of the first CR or LF at or after from, or the text's size: eight bytes at a time.
size_t NextBreak(std::string_view text, size_t from) {
  constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
  constexpr uint64_t kBytes = 0x0101010101010101ull;
  // The high bit of each byte of w that is zero, exactly (no carry crosses a byte).
  const auto zeroBytes = [](uint64_t w) { return ~(((w & kLow7) + kLow7) | w) & ~kLow7; };
  size_t i = from;
  for (; i + 8 <= text.size(); i += 8) {
    uint64_t w;
    std::memcpy(&w, text.data() + i, 8);
    const uint64_t hits = zeroBytes(w ^ ('\r' * kBytes)) | zeroBytes(w ^ ('\n' * kBytes));
    if (hits)
      return i + static_cast<size_t>(std::endian::native == std::endian::little ? std::countr_zero(hits)
                                                                                : std::countl_zero(hits)) /
                     8;
  }
  for (; i < text.size(); ++i)
    if (text[i] == '\r' || text[i] == '\n') return i;
  return text.size();
}
}  // namespace

TStringList::TStringList(const TStringList& other) : CaseSensitive(other.CaseSensitive), FShared(other.FShared) {
  if (!FShared) FStrings = other.FStrings;
}

TStringList::TStringList(TStringList&& other) noexcept
    : CaseSensitive(other.CaseSensitive),
      FShared(std::move(other.FShared)),
      FStrings(std::move(other.FStrings)),
      FSplit(other.FSplit.load()) {
  other.FStrings.clear();
  other.FSplit = false;
}

TStringList& TStringList::operator=(const TStringList& other) {
  if (this != &other) {
    Assign(other);
    CaseSensitive = other.CaseSensitive;
  }
  return *this;
}

TStringList& TStringList::operator=(TStringList&& other) noexcept {
  if (this != &other) {
    CaseSensitive = other.CaseSensitive;
    FShared = std::move(other.FShared);
    FStrings = std::move(other.FStrings);
    FSplit = other.FSplit.load();
    other.FShared.reset();
    other.FStrings.clear();
    other.FSplit = false;
  }
  return *this;
}

void TStringList::Split() const {
  if (FSplit.load(std::memory_order_acquire)) return;
  const std::lock_guard lock(FSplitting);
  if (FSplit.load(std::memory_order_relaxed)) return;
  FStrings.assign(FShared->Lines.begin(), FShared->Lines.end());
  FSplit.store(true, std::memory_order_release);
}

void TStringList::Own() {
  if (!FShared) return;
  Split();
  FShared.reset();
  FSplit = false;
}

const std::vector<std::string>& TStringList::Items() const {
  if (FShared) Split();
  return FStrings;
}

const std::string& TStringList::Strings(int index) const {
  if (index < 0 || index >= Count()) OutOfBounds(index);
  return Items()[static_cast<size_t>(index)];
}

std::string& TStringList::Strings(int index) {
  if (index < 0 || index >= Count()) OutOfBounds(index);
  Own();
  return FStrings[static_cast<size_t>(index)];
}

std::string_view TStringList::Line(int index) const {
  if (index < 0 || index >= Count()) OutOfBounds(index);
  return View(static_cast<size_t>(index));
}

int TStringList::Add(std::string s) {
  Own();
  FStrings.push_back(std::move(s));
  return Count() - 1;
}

void TStringList::Insert(int index, std::string s) {
  if (index < 0 || index > Count()) OutOfBounds(index);
  Own();
  FStrings.insert(FStrings.begin() + index, std::move(s));
}

void TStringList::Delete(int index) {
  if (index < 0 || index >= Count()) OutOfBounds(index);
  Own();
  FStrings.erase(FStrings.begin() + index);
}

void TStringList::Clear() {
  FShared.reset();
  FStrings.clear();
  FSplit = false;
}

void TStringList::Assign(const TStringList& other) {
  if (this == &other) return;
  if (other.FShared) {
    // Both lists read the one unchangeable text; whichever is changed first takes its own copy.
    Clear();
    FShared = other.FShared;
    return;
  }
  FShared.reset();
  FSplit = false;
  FStrings = other.FStrings;
}

void TStringList::AddStrings(const TStringList& other) {
  if (Empty() && other.FShared) {
    Assign(other);
    return;
  }
  Own();
  const size_t n = static_cast<size_t>(other.Count());
  FStrings.reserve(FStrings.size() + n);
  // By position, so that a list added to itself adds each of its lines once.
  for (size_t i = 0; i < n; ++i) FStrings.emplace_back(other.View(i));
}

bool TStringList::Equal(std::string_view a, std::string_view b) const {
  return CaseSensitive ? a == b : SameText(a, b);
}

int TStringList::IndexOf(std::string_view s) const {
  for (size_t i = 0, n = static_cast<size_t>(Count()); i < n; ++i)
    if (Equal(View(i), s)) return static_cast<int>(i);
  return -1;
}

void TStringList::Sort() {
  Own();
  if (CaseSensitive)
    std::stable_sort(FStrings.begin(), FStrings.end());
  else
    std::stable_sort(FStrings.begin(), FStrings.end(),
                     [](const std::string& a, const std::string& b) { return CompareText(a, b) < 0; });
}

std::string TStringList::Names(int index) const {
  const std::string_view s = Line(index);
  const size_t eq = s.find('=');
  return eq == std::string_view::npos ? std::string() : std::string(s.substr(0, eq));
}

std::string TStringList::ValueFromIndex(int index) const {
  const std::string_view s = Line(index);
  const size_t eq = s.find('=');
  return eq == std::string_view::npos ? std::string() : std::string(s.substr(eq + 1));
}

int TStringList::IndexOfName(std::string_view name) const {
  for (size_t i = 0, n = static_cast<size_t>(Count()); i < n; ++i) {
    const std::string_view s = View(i);
    const size_t eq = s.find('=');
    if (eq != std::string_view::npos && Equal(s.substr(0, eq), name)) return static_cast<int>(i);
  }
  return -1;
}

std::string TStringList::Values(std::string_view name) const {
  const int i = IndexOfName(name);
  return i < 0 ? std::string() : ValueFromIndex(i);
}

std::string TStringList::Text() const {
  const size_t n = static_cast<size_t>(Count());
  size_t size = 0;
  for (size_t i = 0; i < n; ++i) size += View(i).size() + 2;
  std::string r;
  r.reserve(size);
  for (size_t i = 0; i < n; ++i) {
    r += View(i);
    r += "\r\n";
  }
  return r;
}

void TStringList::SetSharedText(std::string text) {
  auto shared = std::make_shared<TSharedText>();
  shared->Text = std::move(text);
  const std::string_view all = shared->Text;
  // A guess from a line length usual in registration text, so that most texts need no regrowth.
  shared->Lines.reserve(all.size() / 32 + 1);
  size_t start = 0;
  while (start < all.size()) {
    const size_t end = NextBreak(all, start);
    shared->Lines.push_back(all.substr(start, end - start));
    if (end == all.size()) break;
    start = end + 1;
    if (all[end] == '\r' && start < all.size() && all[start] == '\n') ++start;
  }
  Clear();
  if (!shared->Lines.empty()) FShared = std::move(shared);
}

void TStringList::SetText(std::string_view text) { SetSharedText(std::string(text)); }

void TStringList::SetLines(std::vector<std::string> parts, std::vector<std::string_view> lines) {
  auto shared = std::make_shared<TSharedText>();
  // Moving the vector leaves each part's characters where they are, and the lines with them.
  shared->Parts = std::move(parts);
  shared->Lines = std::move(lines);
  Clear();
  if (!shared->Lines.empty()) FShared = std::move(shared);
}

void TStringList::LoadFromFile(const std::string& path) { SetSharedText(ReadHostFile(path)); }

void TStringList::SaveToFile(const std::string& path) const { WriteHostFile(path, Text()); }

TStringList::TLineViews TStringList::Views(bool keep) const {
  if (FShared) return {FShared->Lines, FShared};
  auto copy = std::make_shared<TSharedText>();
  if (keep) {
    size_t size = 0;
    for (const std::string& line : FStrings) size += line.size();
    copy->Text.reserve(size);
    for (const std::string& line : FStrings) copy->Text += line;
  }
  copy->Lines.reserve(FStrings.size());
  size_t at = 0;
  for (const std::string& line : FStrings) {
    copy->Lines.emplace_back(keep ? std::string_view(copy->Text).substr(at, line.size()) : std::string_view(line));
    at += line.size();
  }
  return {copy->Lines, copy};
}

}  // namespace platform
