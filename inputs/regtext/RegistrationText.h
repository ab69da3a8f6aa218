// The platform's snapshot format: registration text loaded into and saved from the registry store, without
// loss. Accepts "REGEDIT4" and "Windows Registry Editor Version 5.00" files in UTF-8, or UTF-16LE with a BOM
// or recognised without one by its content.
//
//   [ROOT\path]  [ROOT] or [ROOT\]  [-ROOT\path]   create/open a key, the root itself, delete a key
//   "name"=...  @=...   "name"=-             a value, the default value, delete a value
//   "text"  dword:XXXXXXXX  hex:aa,bb  hex(N):aa,bb  str(N):"text"
//
// Quoted text takes the escapes \\ \" \0 and \xHH. In hex(N) of a string type, Version 5.00 files carry
// UTF-16LE bytes and REGEDIT4 files code-page bytes. str(1), str(2) and str(7) give string, expandable string
// and multi-string (items separated by \0). ';' starts a comment line; a line ending in '\' continues.
//
// A key name may be quoted text too, between backslashes or before the closing ']'. The saver quotes a name
// that holds CR, LF, NUL or ']' (written \x0D, \x0A, \0 and \x5D) or begins with '"' (written \"), as in
// [HKEY_CURRENT_USER\Software\"x\x5D\x0D\x0Ay"] for the name x] CR LF y, and writes every other name as it is.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace platform {

class TRegistryStore;

inline constexpr std::string_view kRegistrationHeader4 = "REGEDIT4";
inline constexpr std::string_view kRegistrationHeader5 = "Windows Registry Editor Version 5.00";

// Applies the text to the store. Raises EInputError naming the source, the line and what was wrong; the
// store is unchanged when the text has an error.
void LoadRegistrationText(TRegistryStore& store, std::string_view bytes, const std::string& source);
// The same from a file, read twice a piece at a time rather than held whole; a file that changes between the
// two readings is refused.
void LoadRegistrationFile(TRegistryStore& store, const std::string& path);

// Every key and value of every root, in Version 5.00 syntax (UTF-8, CR LF). Link keys and merged roots,
// being views of other keys, are not written.
std::string SaveRegistrationText(const TRegistryStore& store);
// One root only (0: all); a merged root is written as the keys it merges.
std::string SaveRegistrationText(const TRegistryStore& store, uint32_t onlyRoot);
// The same text written to out a megabyte at a time as it is made, not held whole.
void SaveRegistrationText(const TRegistryStore& store, uint32_t onlyRoot, std::ostream& out);

// text in double quotes with the escapes of quoted text, as a value name is written: \\ \" \0, and CR and LF
// as \x0D and \x0A, so that any byte survives within one line.
std::string QuotedText(std::string_view text);

}  // namespace platform
