// The platform's ordered list of texts: duplicates allowed, searches without regard to case unless
// CaseSensitive is set, text split at CR, LF or CR LF and joined with CR LF.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class TStringList {
 public:
  TStringList() = default;
  virtual ~TStringList() = default;
  TStringList(const TStringList&) = default;
  TStringList& operator=(const TStringList&) = default;

  int Count() const { return static_cast<int>(FStrings.size()); }
  bool Empty() const { return FStrings.empty(); }
  // Raises EListError "List index out of bounds (%d)" for an index outside the list.
  const std::string& Strings(int index) const;
  std::string& Strings(int index);
  const std::string& operator[](int index) const { return Strings(index); }
  void SetStrings(int index, std::string value) { Strings(index) = std::move(value); }

  int Add(std::string s);
  void Insert(int index, std::string s);
  void Delete(int index);
  void Clear() { FStrings.clear(); }
  void Assign(const TStringList& other) { FStrings = other.FStrings; }
  void AddStrings(const TStringList& other);

  // First index of a line equal to s under the list's comparison; -1 when absent.
  int IndexOf(std::string_view s) const;
  // Sorts with the list's comparison (stable, so equal texts keep their order).
  void Sort();

  // Lines of the form name=value.
  std::string Names(int index) const;
  std::string ValueFromIndex(int index) const;
  int IndexOfName(std::string_view name) const;
  std::string Values(std::string_view name) const;

  // Every line followed by CR LF.
  std::string Text() const;
  // Replaces the content with the lines of text (CR, LF or CR LF end a line; a final break adds no line).
  void SetText(std::string_view text);

  // Host files, in the system code page. LoadFromFile raises EInputError when the file cannot be read;
  // SaveToFile replaces the file whole or leaves the old one intact.
  void LoadFromFile(const std::string& path);
  void SaveToFile(const std::string& path) const;

  bool CaseSensitive = false;

  std::vector<std::string>::const_iterator begin() const { return FStrings.begin(); }
  std::vector<std::string>::const_iterator end() const { return FStrings.end(); }
  const std::vector<std::string>& Items() const { return FStrings; }

 private:
  bool Equal(std::string_view a, std::string_view b) const;
  std::vector<std::string> FStrings;
};

}  // namespace platform
