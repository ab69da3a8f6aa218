// The memory stream: positions, reads at the end, writes that grow or overwrite.
#include <gtest/gtest.h>

#include "platform/io/MemoryStream.h"

using namespace platform;

// One position serves reads, writes and seeks, and each step starts where the one before left it,
// so the order of the calls matters.
TEST(MemoryStream, ReadsAndWritesAtThePosition) {
  TMemoryStream s;
  EXPECT_EQ(s.Write("hello"), 5u);
  EXPECT_EQ(s.Position(), 5);
  s.SetPosition(1);
  s.Write("EL");
  EXPECT_EQ(s.Bytes(), "hELlo");
  char buf[8] = {};
  s.SetPosition(3);
  EXPECT_EQ(s.Read(buf, sizeof buf), 2u);
  EXPECT_EQ(std::string(buf, 2), "lo");
  EXPECT_EQ(s.Read(buf, sizeof buf), 0u);
}

TEST(MemoryStream, SeekClampsAtZeroAndWritingPastTheEndFillsWithZeros) {
  TMemoryStream s{std::string("ab")};
  EXPECT_EQ(s.Seek(-5, TSeekOrigin::Current), 0);
  EXPECT_EQ(s.Seek(-1, TSeekOrigin::End), 1);
  // Position 4 lies beyond the two bytes; the read yields nothing, and the write then fills
  // offsets 2 and 3 with zeros.
  s.Seek(2, TSeekOrigin::End);
  char buf[1];
  EXPECT_EQ(s.Read(buf, 1), 0u);
  s.Write("z");
  EXPECT_EQ(s.Bytes(), std::string("ab\0\0z", 5));
  s.SetSize(1);
  EXPECT_EQ(s.Position(), 1);
  EXPECT_EQ(s.Bytes(), "a");
  s.Clear();
  EXPECT_EQ(s.Size(), 0);
  EXPECT_EQ(s.Position(), 0);
}
