// The platform string list.
#include "platform/text/StringList.h"

#include <algorithm>

#include "platform/Exception.h"
#include "platform/io/HostFiles.h"
#include "platform/text/Text.h"

namespace platform {

const std::string& TStringList::Strings(int index) const {
  if (index < 0 || index >= Count()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  return FStrings[static_cast<size_t>(index)];
}

std::string& TStringList::Strings(int index) {
  if (index < 0 || index >= Count()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  return FStrings[static_cast<size_t>(index)];
}

int TStringList::Add(std::string s) {
  FStrings.push_back(std::move(s));
  return Count() - 1;
}

void TStringList::Insert(int index, std::string s) {
  if (index < 0 || index > Count()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  FStrings.insert(FStrings.begin() + index, std::move(s));
}

void TStringList::Delete(int index) {
  Strings(index);
  FStrings.erase(FStrings.begin() + index);
}

void TStringList::AddStrings(const TStringList& other) {
  FStrings.insert(FStrings.end(), other.FStrings.begin(), other.FStrings.end());
}

bool TStringList::Equal(std::string_view a, std::string_view b) const {
  return CaseSensitive ? a == b : SameText(a, b);
}

int TStringList::IndexOf(std::string_view s) const {
  for (size_t i = 0; i < FStrings.size(); ++i)
    if (Equal(FStrings[i], s)) return static_cast<int>(i);
  return -1;
}

void TStringList::Sort() {
  if (CaseSensitive)
    std::stable_sort(FStrings.begin(), FStrings.end());
  else
    std::stable_sort(FStrings.begin(), FStrings.end(),
                     [](const std::string& a, const std::string& b) { return CompareText(a, b) < 0; });
}

std::string TStringList::Names(int index) const {
  const std::string& s = Strings(index);
  const size_t eq = s.find('=');
  return eq == std::string::npos ? std::string() : s.substr(0, eq);
}

std::string TStringList::ValueFromIndex(int index) const {
  const std::string& s = Strings(index);
  const size_t eq = s.find('=');
  return eq == std::string::npos ? std::string() : s.substr(eq + 1);
}

int TStringList::IndexOfName(std::string_view name) const {
  for (size_t i = 0; i < FStrings.size(); ++i) {
    const size_t eq = FStrings[i].find('=');
    if (eq != std::string::npos && Equal(std::string_view(FStrings[i]).substr(0, eq), name))
      return static_cast<int>(i);
  }
  return -1;
}

std::string TStringList::Values(std::string_view name) const {
  const int i = IndexOfName(name);
  return i < 0 ? std::string() : ValueFromIndex(i);
}

std::string TStringList::Text() const {
  std::string r;
  for (const auto& s : FStrings) {
    r += s;
    r += "\r\n";
  }
  return r;
}

void TStringList::SetText(std::string_view text) {
  FStrings.clear();
  size_t start = 0;
  while (start < text.size()) {
    size_t end = start;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
    // Each line is copied once, whole, rather than grown a character at a time.
    FStrings.emplace_back(text.substr(start, end - start));
    if (end == text.size()) break;
    start = end + 1;
    if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
}

void TStringList::LoadFromFile(const std::string& path) { SetText(ReadHostFile(path)); }

void TStringList::SaveToFile(const std::string& path) const { WriteHostFile(path, Text()); }

}  // namespace platform
