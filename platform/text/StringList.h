// The platform's ordered list of texts: duplicates allowed, searches without regard to case unless
// CaseSensitive is set, text split at CR, LF or CR LF and joined with CR LF.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class TStringList {
 public:
  // Lines seen in place, and what keeps the text they point into alive.
  struct TLineViews {
    std::span<const std::string_view> Lines;
    std::shared_ptr<const void> Owner;
  };

  TStringList() = default;
  virtual ~TStringList() = default;
  TStringList(const TStringList& other);
  TStringList(TStringList&& other) noexcept;
  TStringList& operator=(const TStringList& other);
  TStringList& operator=(TStringList&& other) noexcept;

  int Count() const { return static_cast<int>(FShared ? FShared->Lines.size() : FStrings.size()); }
  bool Empty() const { return Count() == 0; }
  // Raises EListError "List index out of bounds (%d)" for an index outside the list.
  const std::string& Strings(int index) const;
  std::string& Strings(int index);
  const std::string& operator[](int index) const { return Strings(index); }
  void SetStrings(int index, std::string value) { Strings(index) = std::move(value); }
  // The line without a string made of it; raises as Strings does.
  std::string_view Line(int index) const;

  int Add(std::string s);
  void Insert(int index, std::string s);
  void Delete(int index);
  void Clear();
  void Assign(const TStringList& other);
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
  // Replaces the content with lines seen in place in parts, which the list keeps; unlike SetText's, the lines
  // may hold CR and LF themselves. Every line must lie within one of the parts.
  void SetLines(std::vector<std::string> parts, std::vector<std::string_view> lines);

  // Host files, in the system code page. LoadFromFile raises EInputError when the file cannot be read;
  // SaveToFile replaces the file whole or leaves the old one intact.
  void LoadFromFile(const std::string& path);
  void SaveToFile(const std::string& path) const;

  // Every line as a view. Without keep the views hold until the list next changes; with keep they hold and
  // stay as they are whatever later happens to the list (a list set from text shares that text, any other
  // has its lines copied once).
  TLineViews Views(bool keep) const;

  bool CaseSensitive = false;

  std::vector<std::string>::const_iterator begin() const { return Items().begin(); }
  std::vector<std::string>::const_iterator end() const { return Items().end(); }
  const std::vector<std::string>& Items() const;

 private:
  // A text read whole and the bounds of each of its lines. Never changed once made, so that copies of the
  // list and views handed out can share it.
  struct TSharedText {
    std::string Text;
    std::vector<std::string> Parts;  // of a text gathered in parts
    std::vector<std::string_view> Lines;
  };

  bool Equal(std::string_view a, std::string_view b) const;
  std::string_view View(size_t index) const { return FShared ? FShared->Lines[index] : FStrings[index]; }
  void SetSharedText(std::string text);
  // The shared lines as strings in FStrings, made once on the first request for one; other threads may be
  // reading the list at the same time, as they may for any const call.
  void Split() const;
  // Before a change: the lines become the list's own strings and the shared text is let go.
  void Own();

  // A list set from text keeps its lines in FShared until it is changed; FStrings then holds them only
  // once FSplit is set. Any other list keeps them in FStrings alone.
  std::shared_ptr<const TSharedText> FShared;
  mutable std::vector<std::string> FStrings;
  mutable std::atomic<bool> FSplit = false;
  mutable std::mutex FSplitting;
};

}  // namespace platform
