// The packed resource-file form: inflating, the header, decode routines, limits, and packing round trips.
#include <gtest/gtest.h>

#include "engine/ResourceFile.h"
#include "engine/ResourceFiles.h"
#include "platform/Exception.h"

using namespace engine;
using engine_tests::ResourceBytes;
using engine_tests::TScratchDir;
using engine_tests::ZlibStream;
using platform::TMemoryStream;

namespace {
// Deterministic bytes that deflate poorly, so their stream spans many copy and inflate pieces.
std::string NoisyBytes(size_t n) {
  // The generator starts from a fixed seed, so a given length gives the same bytes on every run
  // and a shorter request is a prefix of a longer one.
  std::string s(n, '\0');
  uint32_t x = 12345;
  for (char& c : s) {
    // Unsigned arithmetic wraps modulo 2^32 by definition, which the generator relies on.
    x = x * 1103515245u + 12345u;
    // The top byte is taken because the low bits of such a generator repeat quickly; the lowest
    // byte has a period of at most 256, which deflate would compress well.
    c = static_cast<char>(x >> 24);
  }
  return s;
}

// Inflates into a fresh output, so the result is just what this call produced. When InflateStream
// throws, the partial output is lost with the local stream; a test that must look at it has to own
// its streams.
std::string Inflate(std::string_view stream, int64_t maxSize = kDefaultMaxInflatedSize) {
  TMemoryStream in{std::string(stream)}, out;
  InflateStream(in, out, maxSize, "test stream");
  return out.Bytes();
}

// Returns the message so the caller can check its wording. Another exception type passes through
// and fails the test, while a call that does not throw records a non-fatal failure here.
std::string ExpectInputError(const std::function<void()>& f) {
  try {
    f();
  } catch (const platform::EInputError& e) {
    return e.what();
  }
  ADD_FAILURE() << "no EInputError";
  return {};
}
}  // namespace

TEST(InflateStream, WholeEmptyAndTrailingData) {
  const std::string text = "HKEY_CURRENT_USER\\Software\\Acme\r\n; note\r\n";
  EXPECT_EQ(Inflate(ZlibStream(text)), text);
  // No input at all counts as empty content, not as a damaged stream. The next check is a
  // different case: a complete stream, header and checksum included, whose content is empty.
  EXPECT_EQ(Inflate(""), "");
  EXPECT_EQ(Inflate(ZlibStream("")), "");
  // Bytes after the end of the stream are not part of it.
  EXPECT_EQ(Inflate(ZlibStream(text) + "garbage"), text);
}

TEST(InflateStream, AppendsToTheEndOfTheOutput) {
  TMemoryStream in{ZlibStream("tail")}, out{std::string("head")};
  InflateStream(in, out, kDefaultMaxInflatedSize, "s");
  EXPECT_EQ(out.Bytes(), "headtail");
}

TEST(InflateStream, StreamCutShortYieldsWhatCouldBeInflated) {
  const std::string text = NoisyBytes(200000);
  const std::string stream = ZlibStream(text);
  // The first cut removes just the four-byte checksum that ends a zlib stream, the second loses
  // half the data, and the third leaves one byte of the two-byte zlib header, from which nothing
  // can be inflated. None of them may raise an error, unlike corrupt data.
  for (const size_t cut : {stream.size() - 4, stream.size() / 2, size_t{1}}) {
    const std::string got = Inflate(stream.substr(0, cut));
    // The amount recovered is left open, but it must be an exact prefix of the text.
    EXPECT_EQ(got, text.substr(0, got.size())) << "cut at " << cut;
    if (cut > 1) {
      EXPECT_GT(got.size(), 0u) << "cut at " << cut;
    }
  }
  EXPECT_LT(Inflate(stream.substr(0, stream.size() / 2)).size(), text.size());
}

TEST(InflateStream, CorruptDataFailsNamingTheSource) {
  std::string stream = ZlibStream(NoisyBytes(5000));
  // Flipping bits keeps the length, so this is damage and not truncation. If the altered bytes
  // still decode, the checksum at the end has to catch them.
  stream[stream.size() / 2] ^= 0x55;
  stream[stream.size() / 2 + 1] ^= 0x55;
  // Three places of damage: the zlib header, the middle of the data, and the final checksum byte.
  // For "checksum" the low half of the Adler-32 value is 1 + 851 = 852, or 0x0354, so the last
  // byte should be 0x54 and 0x01 cannot match.
  const std::string cases[] = {
      "not a zlib stream at all",
      stream,
      ZlibStream("checksum").substr(0, ZlibStream("checksum").size() - 1) + "\x01",
  };
  for (const std::string& c : cases) {
    const std::string what = ExpectInputError([&] { Inflate(c); });
    EXPECT_NE(what.find("test stream: corrupt zlib data"), std::string::npos) << what;
  }
}

TEST(InflateStream, StopsWithFailurePastTheSizeLimit) {
  const std::string text(300000, 'a');
  const std::string stream = ZlibStream(text);
  // The limit is inclusive: 300000 bytes pass at a limit of 300000, and 299999 is the first limit
  // below that to fail.
  EXPECT_EQ(Inflate(stream, 300000), text);
  for (const int64_t limit : {int64_t{299999}, int64_t{100000}, int64_t{10}, int64_t{0}}) {
    TMemoryStream in{stream}, out;
    const std::string what = ExpectInputError([&] { InflateStream(in, out, limit, "big"); });
    EXPECT_NE(what.find("big: inflated content exceeds the limit of " + std::to_string(limit) + " bytes"),
              std::string::npos)
        << what;
    // What was written before the failure may stay in the output, but it must not exceed the
    // limit, so the check has to come before the write that would pass it.
    EXPECT_LE(out.Size(), limit);
  }
}

TEST(UnpackResourceFile, HeaderIsSkippedUnread) {
  TScratchDir dir;
  const std::string text = NoisyBytes(4321);
  // The explicit length keeps the two zero bytes, which would otherwise end the string. In the
  // last header both bytes are 0x78, the usual first byte of a zlib stream, so code that searched
  // for the stream's start would begin too early.
  for (const std::string& header : {std::string("\0\0", 2), std::string("\xFF\xFE"), std::string("x\x78")}) {
    TMemoryStream out;
    UnpackResourceFile(dir.Write("r.bin", header + ZlibStream(text)), nullptr, kDefaultMaxInflatedSize, out);
    EXPECT_EQ(out.Bytes(), text);
    // The output is handed back rewound, so a caller can read it straight away.
    EXPECT_EQ(out.Position(), 0);
  }
}

TEST(UnpackResourceFile, FilesOfTwoBytesOrFewerUnpackToNothing) {
  TScratchDir dir;
  // Two bytes are a header followed by an empty stream; one byte or none is shorter than the
  // header and still no error.
  for (const std::string& bytes : {std::string("ab"), std::string("a"), std::string()}) {
    TMemoryStream out;
    UnpackResourceFile(dir.Write("short.bin", bytes), nullptr, kDefaultMaxInflatedSize, out);
    EXPECT_EQ(out.Size(), 0) << bytes.size() << " bytes";
  }
}

TEST(UnpackResourceFile, MissingFileFailsNamingIt) {
  TScratchDir dir;
  TMemoryStream out;
  const std::string path = dir.File("absent.bin");
  const std::string what = ExpectInputError([&] { UnpackResourceFile(path, nullptr, kDefaultMaxInflatedSize, out); });
  // Searching backwards from position 0 can match just at the start, so this tests that the
  // message begins with the path.
  EXPECT_EQ(what.rfind(path + ": ", 0), 0u) << what;
}

namespace {
// A host's routine: its files are the zlib stream with every byte XOR 0x5A and no header.
void XorDecode(TMemoryStream& raw, std::unique_ptr<TMemoryStream>& packed) {
  // XOR with the same value undoes itself, so the test can scramble its stream with the same loop.
  // The result replaces the stream that was passed in.
  std::string bytes = raw.Bytes();
  for (char& c : bytes) c = static_cast<char>(c ^ 0x5A);
  packed = std::make_unique<TMemoryStream>(std::move(bytes));
}
// The other way to deliver a result: fill the stream supplied on entry, which therefore must not
// be null. It is not rewound afterwards, so inflating has to start from its beginning regardless.
void WriteInPlace(TMemoryStream& raw, std::unique_ptr<TMemoryStream>& packed) {
  EXPECT_EQ(raw.Position(), 0);
  char c;
  while (raw.Read(&c, 1)) packed->Write(&c, 1);
}
void DropStream(TMemoryStream&, std::unique_ptr<TMemoryStream>& packed) { packed.reset(); }
void Throw(TMemoryStream&, std::unique_ptr<TMemoryStream>&) { throw std::runtime_error("host key missing"); }
}  // namespace

TEST(UnpackResourceFile, DecodeRoutineAloneDecidesWhatIsInflated) {
  TScratchDir dir;
  std::string scrambled = ZlibStream("decoded text");
  for (char& c : scrambled) c = static_cast<char>(c ^ 0x5A);
  TMemoryStream out;
  UnpackResourceFile(dir.Write("x.bin", scrambled), XorDecode, kDefaultMaxInflatedSize, out);
  EXPECT_EQ(out.Bytes(), "decoded text");

  // No header is dropped for the routine: a headerless stream passed through whole inflates.
  TMemoryStream out2;
  UnpackResourceFile(dir.Write("plain.bin", ZlibStream("whole")), WriteInPlace, kDefaultMaxInflatedSize, out2);
  EXPECT_EQ(out2.Bytes(), "whole");
}

TEST(UnpackResourceFile, FailingDecodeRoutines) {
  TScratchDir dir;
  const std::string path = dir.Write("x.bin", ResourceBytes("text"));
  TMemoryStream out;
  EXPECT_NE(ExpectInputError([&] {
              UnpackResourceFile(path, DropStream, kDefaultMaxInflatedSize, out);
            }).find("decode routine gave no stream"),
            std::string::npos);
  // A routine's own exception reaches the caller as it was thrown, whereas a null stream is
  // reported as an input error.
  EXPECT_THROW(UnpackResourceFile(path, Throw, kDefaultMaxInflatedSize, out), std::runtime_error);
}

TEST(PackResource, TwoHeaderBytesThenTheZlibStream) {
  const std::string packed = PackResource("abc");
  ASSERT_GE(packed.size(), 2u);
  EXPECT_EQ(packed.substr(0, 2), std::string("\0\0", 2));
  EXPECT_EQ(Inflate(packed.substr(2)), "abc");
}

TEST(PackResource, PackThenUnpackGivesTheInputByteForByte) {
  TScratchDir dir;
  const std::string inputs[] = {
      std::string(),
      std::string("line one\r\nline two\n\0binary\r", 28),
      NoisyBytes(100000),
      "<?xml version=\"1.0\"?><db><e><n>Acme</n></e></db>",
  };
  // Each round overwrites the same files. The last input is shorter than the one before it, so
  // leftover bytes from an output that was not truncated would show.
  for (const std::string& input : inputs) {
    const std::string in = dir.Write("in.txt", input);
    PackResourceFile(in, dir.File("packed.bin"));
    UnpackResourceFile(dir.File("packed.bin"), dir.File("out.txt"));
    EXPECT_EQ(platform::ReadHostFile(dir.File("out.txt")), input) << input.size() << " bytes";
  }
}

TEST(PackResource, FileErrorsNameTheFileAndKeepTheOldOutput) {
  TScratchDir dir;
  const std::string missing = dir.File("missing.txt");
  EXPECT_EQ(ExpectInputError([&] { PackResourceFile(missing, dir.File("o.bin")); }).rfind(missing, 0), 0u);
  EXPECT_FALSE(platform::HostFileExists(dir.File("o.bin")));

  // The first two bytes are skipped as the header, so the failure comes from the data after them.
  const std::string corrupt = dir.Write("corrupt.bin", "xx" + std::string("not zlib"));
  const std::string out = dir.Write("out.txt", "previous");
  EXPECT_EQ(ExpectInputError([&] { UnpackResourceFile(corrupt, out); }).rfind(corrupt + ": corrupt zlib data", 0), 0u);
  EXPECT_EQ(platform::ReadHostFile(out), "previous");

  // One byte over the limit of 4999 used below. Content is inflated before the output file is
  // replaced, so the earlier text survives.
  const std::string big = dir.Write("big.bin", ResourceBytes(std::string(5000, 'z')));
  EXPECT_NE(ExpectInputError([&] { UnpackResourceFile(big, out, 4999); }).find("exceeds the limit"), std::string::npos);
  EXPECT_EQ(platform::ReadHostFile(out), "previous");

  platform::SetHostWriteHook([](const std::string&, std::string_view) { return false; });
  EXPECT_THROW(UnpackResourceFile(dir.Write("ok.bin", ResourceBytes("new")), out), platform::EInputError);
  // The hook is set through a free function and outlives this test's objects, so it must be
  // cleared here. EXPECT_THROW does not leave the test on failure, so this line is still reached.
  platform::SetHostWriteHook({});
  EXPECT_EQ(platform::ReadHostFile(out), "previous");
}
