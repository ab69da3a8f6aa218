// What the path checks ask of the machine's files, and nothing more: whether a path names a file or a folder,
// whether some leading part of a name does, and whether the system-folder redirection can change an answer.
#pragma once

#include <optional>
#include <string_view>

namespace platform {

// Every question takes a Windows path: a drive letter, a colon, then names between backslashes or slashes.
// Before it is asked, a path is normalised as Windows does: a run of separators counts as one, "." and ".."
// are resolved, and the trailing dots and spaces of a name are dropped ("." and ".." keep theirs). Names match
// with the letters A to Z compared without regard to case and every other byte exactly. A path with no drive
// letter, or with a name holding one of < > " | ? *, names nothing. A drive's root is a folder when the machine
// has the drive (a source mounted there, or a file or folder added on it).
//
// Redirection: on a 64-bit system, a 32-bit process's paths at or below the system folder (%windir%\System32)
// are answered from the 32-bit one (%windir%\SysWOW64), apart from the folders Windows exempts (catroot,
// catroot2, drivers\etc, logfiles, spool), and %windir%\Sysnative reaches the real system folder. It applies
// while the calling thread has not switched it off, and every answer below is given after it.
//
// An answer may need a source that fails (a disk that cannot be read): the question then raises.
class IFileQuestions {
 public:
  // Whether the path names a file (a folder does not count).
  virtual bool FileExists(std::string_view path) const = 0;
  // Whether the path names a folder.
  virtual bool DirectoryExists(std::string_view path) const = 0;
  // Whether the path names a file or a folder.
  virtual bool Exists(std::string_view path) const = 0;
  // Whether folder followed by any leading part of name (its first character, its first two, ... all of it)
  // exists, as Exists would answer each of those paths in turn. nullopt when that cannot be told without
  // asking each path: a folder not ending in a separator, a name holding one, or a path that is served by a
  // source not held in memory.
  virtual std::optional<bool> AnyLeadingPartExists(std::string_view folder, std::string_view name) const = 0;
  // False when switching the redirection off cannot change what a question about path answers: the path lies
  // neither at or below the redirected folder nor at or below Sysnative, names no drive, or the system has no
  // redirection. True does not promise a change.
  virtual bool RedirectionMayApply(std::string_view path) const = 0;
  // The same for every path AnyLeadingPartExists can make from folder: the folder, its parent and whatever
  // lies below it.
  virtual bool RedirectionMayApplyUnder(std::string_view folder) const = 0;

 protected:
  // Answered by the machine's file table, which owns itself; nothing is deleted through this interface.
  ~IFileQuestions() = default;
};

}  // namespace platform
