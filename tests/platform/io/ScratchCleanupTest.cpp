// Clearing scratch files: only names of our pattern, only regular files, only of writers that are gone
// (a pid now used by another process counts as gone).
#include <gtest/gtest.h>

#include "FileTestFolder.h"
#include "platform/Exception.h"
#include "platform/io/ProcessIdentity.h"
#include "platform/io/ScratchCleanup.h"
#include "platform/io/ScratchFile.h"

namespace {
using namespace file_tests;

// Checks that a scratch name carries the file's name and its writer's pid and start time, and that
// RemoveDeadScratch uses these to tell dead writers from live ones. The second test gets a truly
// dead writer's name from a child through a pipe, then mixes it with live, reused and foreign
// names in one folder.
TEST(ScratchNames, ReadBackWhatTheyCarry) {
  const std::string mine = platform::ScratchName("NTUSER.DAT");
  const auto parsed = platform::ParseScratchName(mine);
  ASSERT_TRUE(parsed) << mine;
  EXPECT_EQ(parsed->Name, "NTUSER.DAT");
  EXPECT_EQ(parsed->Pid, ::getpid());
  EXPECT_EQ(parsed->StartTime, platform::OwnStartTime());
  EXPECT_NE(platform::ScratchName("NTUSER.DAT"), mine);  // two of one process differ

  // The three numbers are read from the end, so dots in the file's own name stay part of it.
  const auto dotted = platform::ParseScratchName(".a.b.regsweep-tmp.12.34.5");
  ASSERT_TRUE(dotted);
  EXPECT_EQ(dotted->Name, "a.b");
  // Each is off in one way or more: no leading dot, too few or too many numbers, a pid that is no
  // number or 0, a trailing mark, or no file name.
  for (const char* other :
       {"NTUSER.DAT", ".NTUSER.DAT.regsweep-lock", "NTUSER.DAT.regsweep-tmp.1.2.3", ".NTUSER.DAT.regsweep-tmp.1.2",
        ".NTUSER.DAT.regsweep-tmp.x.2.3", ".NTUSER.DAT.regsweep-tmp.1.2.3.4", ".NTUSER.DAT.regsweep-tmp.0.2.3",
        ".NTUSER.DAT.regsweep-tmp.1.2.3~", ".regsweep-tmp.1.2.3", "NTUSER.DAT.tmp-123"})
    EXPECT_FALSE(platform::ParseScratchName(other)) << other;
}

TEST(ScratchCleanup, RemovesOnlyTheScratchOfDeadWriters) {
  TTestFolder f;
  // A writer that has ended: a child's pid and start time, taken while it ran.
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    const std::string name = platform::ScratchName("hive");
    (void)!::write(pipeFds[1], name.data(), name.size());
    ::_exit(0);
  }
  char buffer[256];
  // Returns once the child has written. The parent still holds the write end, so waiting for the
  // end of the data would hang.
  const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
  ::waitpid(child, nullptr, 0);
  ::close(pipeFds[0]);
  ::close(pipeFds[1]);
  ASSERT_GT(n, 0);
  const std::string dead(buffer, static_cast<size_t>(n));
  const std::string live = platform::ScratchName("hive");
  // Our own pid with a start time one higher: the pid is in use, but not by the process the name
  // speaks of.
  const std::string reused =
      ".hive.regsweep-tmp." + std::to_string(::getpid()) + "." + std::to_string(platform::OwnStartTime() + 1) + ".1";

  for (const std::string& name :
       {dead, live, reused, std::string("hive"), std::string(".hive.regsweep-lock"), std::string("hive.tmp-99999")})
    f.Put(name, "x");
  // The name fits the pattern, so only its being a folder keeps it; the link below is kept
  // likewise.
  const std::string deadFolder = ".dir.regsweep-tmp.999999.1.1";
  const std::string deadLink = ".link.regsweep-tmp.999999.1.1";
  fs::create_directories(f.File(deadFolder));
  fs::create_symlink("hive", f.File(deadLink));

  // The two are dead and reused.
  EXPECT_EQ(platform::RemoveDeadScratch(f.Path()), 2u);
  EXPECT_EQ(f.Names(),
            (std::set<std::string>{live, "hive", ".hive.regsweep-lock", "hive.tmp-99999", deadFolder, deadLink}));
  EXPECT_THROW(platform::RemoveDeadScratch(f.File("missing")), platform::EInputError);
}

}  // namespace
