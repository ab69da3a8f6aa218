// The chunked writer: nothing reaches the stream before a chunk is gathered, then all of it, and the rest last.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/io/ChunkedWriter.h"

namespace {

using platform::TChunkedWriter;

TEST(ChunkedWriter, WritesWholeChunksAndTheRestAtTheEnd) {
  std::ostringstream out;
  TChunkedWriter chunks(out);
  std::string gathered(TChunkedWriter::kChunkSize - 1, 'a');
  EXPECT_FALSE(chunks.Offer(gathered));
  EXPECT_TRUE(out.str().empty());
  gathered += "bc";
  EXPECT_TRUE(chunks.Offer(gathered));
  EXPECT_EQ(out.str(), gathered);
  EXPECT_FALSE(chunks.Offer("tail"));
  EXPECT_TRUE(chunks.Offer("tail", true));
  EXPECT_EQ(out.str(), gathered + "tail");
  EXPECT_TRUE(chunks.Offer("", true));
  EXPECT_EQ(out.str().size(), gathered.size() + 4);
}

}  // namespace
