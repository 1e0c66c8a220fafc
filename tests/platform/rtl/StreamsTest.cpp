/*
 * Tests the run-time library's streams: memory, string and bytes streams over owned or borrowed
 * memory, and file streams opened in each mode. Each test builds a stream through its Create and
 * wraps it in Owned. It then drives the stream through reads, writes, seeks and size changes,
 * checks the bytes and positions, and checks that misuse raises EStreamError or one of its read,
 * write, open or create errors. Two small stream classes act as a full device and as memory the
 * stream does not own. File tests run in a directory that StreamFiles makes before each test and
 * removes after it.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "platform/rtl/Streams.h"
#include "tests/support/Owned.h"

using namespace vcl;

namespace {

using vcltest::Owned;

// Copies Size() bytes from Memory() with an explicit length, so embedded zero bytes stay in the
// result.
String Bytes(TCustomMemoryStream* stream) {
  return String(static_cast<const char*>(stream->Memory()), static_cast<size_t>(stream->Size()));
}

// A scratch directory removed after each test.
class StreamFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The name joins the process id and the test name, so no two tests share a directory. An
    // example is "vcl-streams-1234-CreateWritesAndOpenReadsBack".
    FDir = std::filesystem::temp_directory_path() /
           ("vcl-streams-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(FDir);
  }
  // remove_all also deletes files that a failing test left behind.
  void TearDown() override { std::filesystem::remove_all(FDir); }
  // An empty name yields the directory itself, which FileStreamFailures uses for its directory
  // cases.
  String Path(const char* name) const { return (FDir / name).string(); }

  std::filesystem::path FDir;
};

// Accepts at most `capacity` bytes in all, like a full device.
class TCappedStream : public TStream {
  VCL_CLASS(TCappedStream, TStream)
 public:
  explicit TCappedStream(Int64 capacity) : FCapacity(capacity) {}
  Int64 Read(void*, Int64) override { return 0; }
  Int64 Write(const void*, Int64 count) override {
    // Accepts only the room left. With capacity 5 and 4 bytes written, a 4-byte write takes 1, and
    // WriteBuffer turns that short write into EWriteError.
    Int64 n = std::min(count, FCapacity - FWritten);
    FWritten += n;
    return n;
  }
  // Ignores its arguments and returns the bytes written, so a Size derived from seeking reports 3
  // after "abc".
  Int64 Seek(Int64, TSeekOrigin) override { return FWritten; }

 private:
  Int64 FCapacity;
  Int64 FWritten = 0;
};

// ---- Memory streams ------------------------------------------------------------------------

TEST(MemoryStream, WritesReadsAndFillsGapsWithZeros) {
  auto s = Owned(TMemoryStream::Create());
  s->WriteBuffer("abc", 3);
  // Moves past the 3-byte end. The next write fills bytes 3 and 4 with zeros, giving size 7.
  s->SetPosition(5);
  s->WriteBuffer("xy", 2);
  EXPECT_EQ(s->Size(), 7);
  EXPECT_EQ(Bytes(s.get()), String("abc\0\0xy", 7));
  s->SetPosition(1);
  char buffer[10] = {};
  EXPECT_EQ(s->Read(buffer, 10), 6);  // only what is there
  EXPECT_EQ(String(buffer, 6), String("bc\0\0xy", 6));
  EXPECT_EQ(s->Read(buffer, 10), 0);  // at the end
  EXPECT_EQ(s->Position(), 7);
}

struct SeekCase {
  Int64 offset;
  TSeekOrigin origin;
  Int64 expected;  // -1: raises
};

class MemoryStreamSeek : public ::testing::TestWithParam<SeekCase> {};

TEST_P(MemoryStreamSeek, MovesFromTheOriginOrRaises) {
  const SeekCase c = GetParam();
  auto s = Owned(TStringStream::Create("0123456789"));
  s->SetPosition(4);
  if (c.expected < 0) {
    EXPECT_THROW(s->Seek(c.offset, c.origin), EStreamError);
    EXPECT_EQ(s->Position(), 4);  // unchanged
  } else {
    EXPECT_EQ(s->Seek(c.offset, c.origin), c.expected);
    EXPECT_EQ(s->Position(), c.expected);
  }
}

// Each case starts from position 4 of a 10-byte stream. soCurrent 3 gives 7, soEnd -3 gives 7 and
// soEnd 5 gives 15. Any target below zero raises, as does INT64_MAX plus 4, which overflows.
INSTANTIATE_TEST_SUITE_P(Origins, MemoryStreamSeek,
                         ::testing::Values(SeekCase{2, soBeginning, 2}, SeekCase{3, soCurrent, 7},
                                           SeekCase{-4, soCurrent, 0}, SeekCase{-3, soEnd, 7},
                                           SeekCase{5, soEnd, 15},  // beyond the end is allowed
                                           SeekCase{-1, soBeginning, -1}, SeekCase{-5, soCurrent, -1},
                                           SeekCase{-11, soEnd, -1},
                                           SeekCase{INT64_MAX, soCurrent, -1}));  // overflow

TEST(MemoryStream, ShortTransfersRaise) {
  auto s = Owned(TStringStream::Create("abc"));
  char buffer[4];
  s->SetPosition(1);
  // Position 1 of "abc" leaves 2 bytes, so a 3-byte ReadBuffer is short and raises. A negative
  // count raises too.
  EXPECT_THROW(s->ReadBuffer(buffer, 3), EReadError);
  EXPECT_THROW(s->ReadBuffer(buffer, -1), EReadError);
  auto capped = Owned(TCappedStream::Create(5));
  capped->WriteBuffer("1234", 4);
  EXPECT_THROW(capped->WriteBuffer("5678", 4), EWriteError);
}

TEST(MemoryStream, SetSizeGrowsWithZerosAndShrinkKeepsThePositionInside) {
  auto s = Owned(TStringStream::Create("abcdef"));
  s->SetPosition(5);
  // Shrinking to 3 below position 5 pulls the position back to 3. The later growth to 5 pads with
  // zeros and leaves the position at 3.
  s->SetSize(3);
  EXPECT_EQ(s->Position(), 3);
  EXPECT_EQ(s->DataString(), "abc");
  s->SetSize(5);
  EXPECT_EQ(s->DataString(), String("abc\0\0", 5));
  EXPECT_EQ(s->Position(), 3);
  EXPECT_THROW(s->SetSize(-1), EStreamError);
  s->Clear();
  EXPECT_EQ(s->Size(), 0);
  EXPECT_EQ(s->Position(), 0);
}

TEST(MemoryStream, WritingItsOwnMemoryWhileGrowingCopiesTheOldBytes) {
  auto s = Owned(TMemoryStream::Create());
  const String text(1000, 'q');
  s->WriteBuffer(text.data(), 1000);
  // The source points into the stream's own buffer, which growing to 2000 bytes may move. 2000
  // 'q's show that the old bytes were read before the buffer was released.
  s->WriteBuffer(s->Memory(), 1000);  // growing moves the memory being read
  EXPECT_EQ(Bytes(s.get()), String(2000, 'q'));
}

TEST(MemoryStream, ImpossibleSizesRaiseInsteadOfAllocating) {
  auto s = Owned(TMemoryStream::Create());
  // 2^50 bytes cannot be allocated. Writing there or setting that size must raise and leave the
  // size at 0.
  s->Seek(Int64(1) << 50, soBeginning);
  EXPECT_THROW(s->WriteBuffer("x", 1), EStreamError);
  EXPECT_THROW(s->SetSize(Int64(1) << 50), EStreamError);
  EXPECT_EQ(s->Size(), 0);
}

// A stream over memory it does not own, as resource streams are.
class TFixedStream : public TCustomMemoryStream {
  VCL_CLASS(TFixedStream, TCustomMemoryStream)
 public:
  // Hands over only the 4 letters, not the terminator. Reads work, but Write and SetSize raise, so
  // the caller's array stays as it was.
  explicit TFixedStream(char* memory) { SetPointer(memory, 4); }
};

TEST(MemoryStream, ReadOnlyMemoryRefusesWrites) {
  char memory[] = "wxyz";
  auto s = Owned(TFixedStream::Create(memory));
  char buffer[4];
  s->ReadBuffer(buffer, 4);
  EXPECT_EQ(String(buffer, 4), "wxyz");
  s->SetPosition(0);
  EXPECT_THROW(s->Write("a", 1), EStreamError);
  EXPECT_THROW(s->SetSize(10), EStreamError);
  EXPECT_STREQ(memory, "wxyz");
}

TEST(MemoryStream, CopyFromTakesTheCountOrTheWholeSource) {
  auto source = Owned(TStringStream::Create("0123456789"));
  auto target = Owned(TStringStream::Create());
  source->SetPosition(7);
  // A count of 0 copies the whole source from its start, whatever its position; a nonzero count
  // copies from the position. A count of 50 exceeds the 10 bytes and raises.
  EXPECT_EQ(target->CopyFrom(source.get(), 0), 10);  // whole source, from its start
  source->SetPosition(2);
  EXPECT_EQ(target->CopyFrom(source.get(), 3), 3);  // from its position
  EXPECT_EQ(target->DataString(), "0123456789234");
  EXPECT_THROW(target->CopyFrom(source.get(), 50), EReadError);
  EXPECT_THROW(target->CopyFrom(nullptr, 1), EStreamError);
}

TEST(MemoryStream, LargeCopiesCrossChunkBoundaries) {
  String big(200000, '\0');
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
  auto source = Owned(TStringStream::Create(big));
  auto target = Owned(TMemoryStream::Create());
  target->CopyFrom(source.get(), 0);
  EXPECT_EQ(Bytes(target.get()), big);
}

TEST(MemoryStream, LoadFromStreamReplacesTheContentAndRewinds) {
  auto source = Owned(TStringStream::Create("new content"));
  source->SetPosition(4);
  auto s = Owned(TStringStream::Create("old"));
  s->SetPosition(3);
  s->LoadFromStream(source.get());
  EXPECT_EQ(s->DataString(), "new content");
  EXPECT_EQ(s->Position(), 0);
  // Loading a stream from itself must keep its content and not empty it first.
  s->LoadFromStream(s.get());  // from itself
  EXPECT_EQ(s->DataString(), "new content");
  EXPECT_THROW(s->LoadFromStream(nullptr), EStreamError);
}

TEST(BytesAndStringStreams, ExposeTheirContent) {
  auto bytes = Owned(TBytesStream::Create(TBytes{1, 2, 3}));
  bytes->SetPosition(3);
  bytes->WriteBuffer("\x04", 1);
  EXPECT_EQ(bytes->Bytes(), (TBytes{1, 2, 3, 4}));

  // The text is 6 bytes long and ReadString counts bytes. Reading 3 ends after the two-byte
  // sequence, and WriteString at position 3 overwrites "ll" with "LO".
  auto text = Owned(TStringStream::Create("h\xC3\xA9llo"));
  EXPECT_EQ(text->Size(), 6);
  EXPECT_EQ(text->ReadString(3), "h\xC3\xA9");
  text->WriteString("LO");
  EXPECT_EQ(text->DataString(), "h\xC3\xA9LOo");
  EXPECT_EQ(text->ReadString(100), "o");
  EXPECT_EQ(text->ReadString(100), "");
  // A negative count reads nothing instead of raising.
  EXPECT_EQ(text->ReadString(-2), "");
}

TEST(Streams, BaseSizeComesFromSeekingAndTheClassNamesAreThePlatforms) {
  auto capped = Owned(TCappedStream::Create(10));
  capped->WriteBuffer("abc", 3);
  EXPECT_EQ(capped->Size(), 3);
  // TCappedStream does not override SetSize, so the base SetSize raises.
  EXPECT_THROW(capped->SetSize(0), EStreamError);
  auto s = Owned(TStringStream::Create());
  EXPECT_EQ(s->ClassName(), "TStringStream");
  EXPECT_TRUE(s->InheritsFrom(TMemoryStream::StaticClass()));
  EXPECT_TRUE(s->InheritsFrom(TStream::StaticClass()));
}

// ---- File streams --------------------------------------------------------------------------

TEST_F(StreamFiles, CreateWritesAndOpenReadsBack) {
  const String name = Path("data.bin");
  {
    auto f = Owned(TFileStream::Create(name, fmCreate));
    f->WriteBuffer("hello world", 11);
    EXPECT_EQ(f->Size(), 11);
    f->SetPosition(6);
    char buffer[5];
    f->ReadBuffer(buffer, 5);  // fmCreate opens for reading too
    EXPECT_EQ(String(buffer, 5), "world");
  }
  auto f = Owned(TFileStream::Create(name, fmOpenRead | fmShareDenyWrite));
  EXPECT_EQ(f->FileName(), name);
  EXPECT_EQ(f->Size(), 11);
  // 5 back from the 11-byte end is position 6.
  EXPECT_EQ(f->Seek(-5, soEnd), 6);
  char buffer[20];
  EXPECT_EQ(f->Read(buffer, 20), 5);
  EXPECT_EQ(String(buffer, 5), "world");
  EXPECT_THROW(f->WriteBuffer("x", 1), EWriteError);  // opened for reading only
  EXPECT_THROW(f->Seek(-1, soBeginning), EStreamError);
}

TEST_F(StreamFiles, OpenWriteKeepsTheContentAndCreateEmptiesIt) {
  const String name = Path("keep.txt");
  Owned(TFileStream::Create(name, fmCreate))->WriteBuffer("abcdef", 6);
  // fmOpenWrite keeps the content, so "XY" replaces the first two bytes, giving "XYcdef".
  Owned(TFileStream::Create(name, fmOpenWrite | fmShareExclusive))->WriteBuffer("XY", 2);
  {
    auto f = Owned(TFileStream::Create(name, fmOpenReadWrite | fmShareDenyNone));
    char buffer[6];
    f->ReadBuffer(buffer, 6);
    EXPECT_EQ(String(buffer, 6), "XYcdef");
    // Truncating below position 6 moves the position to 3. The shorter file is checked on disk
    // after the stream closes.
    f->SetSize(3);
    EXPECT_EQ(f->Position(), 3);
    EXPECT_EQ(f->Size(), 3);
  }
  EXPECT_EQ(std::filesystem::file_size(name), 3u);
  // fmCreate on an existing file empties it.
  Owned(TFileStream::Create(name, fmCreate));
  EXPECT_EQ(std::filesystem::file_size(name), 0u);
}

struct OpenFailure {
  const char* name;  // relative to the scratch directory; "" keeps the directory itself
  Word mode;
  bool create;       // EFCreateError rather than EFOpenError
};

class FileStreamFailures : public StreamFiles, public ::testing::WithParamInterface<OpenFailure> {};

TEST_P(FileStreamFailures, RaiseNamingTheFile) {
  const OpenFailure c = GetParam();
  const String name = Path(c.name);
  try {
    Owned(TFileStream::Create(name, c.mode));
    FAIL() << "no exception";
  } catch (const EFCreateError& e) {
    EXPECT_TRUE(c.create);
    EXPECT_NE(e.Message().find("\"" + name + "\""), String::npos) << e.Message();
  } catch (const EFOpenError& e) {
    EXPECT_FALSE(c.create);
    EXPECT_NE(e.Message().find("\"" + name + "\""), String::npos) << e.Message();
  }
}

// Missing files opened for reading, or for reading and writing, raise EFOpenError. Creating in a
// missing directory, or over the directory itself, raises EFCreateError. Mode 0x0003 raises
// EFOpenError. Each message must hold the full path in double quotes.
INSTANTIATE_TEST_SUITE_P(Cases, FileStreamFailures,
                         ::testing::Values(OpenFailure{"missing.txt", fmOpenRead, false},
                                           OpenFailure{"missing.txt", fmOpenReadWrite, false},
                                           OpenFailure{"no/such/dir/new.txt", fmCreate, true},
                                           OpenFailure{"", fmOpenRead, false},       // a directory
                                           OpenFailure{"", fmCreate, true},          // a directory
                                           OpenFailure{"x.txt", 0x0003, false}));    // no such mode

TEST_F(StreamFiles, ANulInTheNameNeverOpensAnotherFile) {
  const String real = Path("real.txt");
  Owned(TFileStream::Create(real, fmCreate))->WriteBuffer("secret", 6);
  // Cut at the zero byte, the name would be "real.txt". Both calls must raise instead, and the
  // file keeps its 6 bytes.
  EXPECT_THROW(Owned(TFileStream::Create(real + String(1, '\0') + ".bak", fmOpenRead)), EFOpenError);
  EXPECT_THROW(Owned(TFileStream::Create(real + String(1, '\0') + ".bak", fmCreate)), EFCreateError);
  EXPECT_EQ(std::filesystem::file_size(real), 6u);
}

TEST_F(StreamFiles, MemoryStreamsSaveToAndLoadFromFiles) {
  const String name = Path("memory.bin");
  String data(100000, '\0');
  // i % 251 varies the bytes across all 100000 positions, so a shift or a dropped chunk changes
  // the compared content.
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i % 251);
  Owned(TStringStream::Create(data))->SaveToFile(name);
  auto loaded = Owned(TMemoryStream::Create());
  loaded->LoadFromFile(name);
  EXPECT_EQ(Bytes(loaded.get()), data);
  // The failed load raises and must leave the 100000 loaded bytes in place.
  EXPECT_THROW(loaded->LoadFromFile(Path("absent.bin")), EFOpenError);
  EXPECT_EQ(Bytes(loaded.get()), data);  // a failed load keeps the content
}

}  // namespace
