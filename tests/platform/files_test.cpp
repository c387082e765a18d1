/*
 * Checks how small record files are written, replaced and read back, along with the path and CP932
 * text conversions they rest on. The file tests work in a temporary current folder and name files
 * with backslashes, then look at the raw bytes through slashes. A writer gathers lines and changes
 * the disk only at commit; a reader is opened first and then hands out one item per call, and
 * tables of planned reads drive it through good and broken input. Later tests cover refused
 * writes, links, special files, the size limit and two processes writing at once.
 */
#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/small_files.h"

namespace plat {
namespace {

namespace fs = std::filesystem;

// Each test runs in a fresh, empty current folder, where the game's paths point.
class FolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A writable array, since mkdtemp puts the folder's real name in place of the X's.
    char pattern[] = "/tmp/renmudo-files-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    // Remembered before the change, so that TearDown can step out of the folder before deleting
    // it.
    previous_ = fs::current_path();
    fs::current_path(folder_);
  }
  void TearDown() override {
    fs::current_path(previous_);
    std::error_code ignored;
    // A test may leave deta without write permission, which would keep its files from being
    // removed. Errors are ignored because many tests never create deta.
    fs::permissions(folder_ / "deta", fs::perms::owner_all, ignored);
    fs::remove_all(folder_, ignored);
  }

  // Gives an empty string when the file cannot be opened, so a missing file looks like an empty
  // one; tests that care check the names as well.
  static std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void put(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    // Replaces any old contents. The temporary stream closes at the end of the statement, so the
    // bytes are in the file when this returns.
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // A set, because a directory is listed in no particular order.
  static std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
  }

  fs::path folder_;
  fs::path previous_;
};

TEST(RecordLineTest, FormatsItemsAsTheFilesHoldThem) {
  struct Case {
    std::vector<RecordItem> items;
    std::string line;
  };
  // Text is quoted and numbers are not, and each line ends in a carriage return and line feed. A
  // quote inside text is doubled, so say "hi" becomes "say ""hi""" in the file.
  const std::vector<Case> cases = {
      {{"ABC", 1100, "2001/01/01"}, "\"ABC\",1100,\"2001/01/01\"\r\n"},
      {{"", 0, "2001/01/01"}, "\"\",0,\"2001/01/01\"\r\n"},
      {{"a, b", -250, "x"}, "\"a, b\",-250,\"x\"\r\n"},
      {{"say \"hi\""}, "\"say \"\"hi\"\"\"\r\n"},
      {{"qoxupa"}, "\"qoxupa\"\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(formatRecordLine(c.items), c.line);
}

TEST(HostPathTest, BackslashesBecomeSlashes) {
  EXPECT_EQ(hostPath("deta\\score.ren"), "deta/score.ren");
  EXPECT_EQ(hostPath("/opt/renmudo\\sentaku.wav"), "/opt/renmudo/sentaku.wav");
  EXPECT_EQ(hostPath("play.mid"), "play.mid");
  EXPECT_EQ(hostPath(""), "");
}

TEST(ProgramFolderTest, IsTheFolderHoldingThisProgram) {
  std::string folder = programFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_NE(folder.back(), '/');
  // Relies on the test program being called platform_tests; renaming the build target breaks this
  // check.
  EXPECT_TRUE(fs::is_regular_file(fs::path(folder) / "platform_tests"));
}

TEST(Cp932Test, ConvertsBothWays) {
  struct Case {
    std::string utf8;
    std::string cp932;
  };
  // Each pair is checked in both directions, so a character belongs here only if it comes back
  // unchanged. The half-width ｱ takes one byte where the full-width characters take two.
  const std::vector<Case> cases = {
      {"ABC 123", "ABC 123"},
      {"蓮霧堂", "\x98\x40\x96\xb6\x93\xb0"},
      {"ソ表", "\x83\x5c\x95\x5c"},  // trail bytes that look like a backslash
      {"ｱ", "\xb1"},
      // The code page's own extensions, which plain Shift-JIS lacks or maps elsewhere.
      {"①Ⅱ㈱", "\x87\x40\x87\x55\x87\x8a"},
      {"～", "\x81\x60"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(toCp932(c.utf8), c.cp932) << c.utf8;
    EXPECT_EQ(fromCp932(c.cp932), c.utf8) << c.utf8;
  }
}

TEST(Cp932Test, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  EXPECT_EQ(toCp932("A😀B"), "A?B");
  EXPECT_EQ(toCp932("café蓮"), "caf?\x98\x40");
  // One question mark for each character, not for each byte: é is two bytes in UTF-8 and the emoji
  // is four, yet the result has two marks.
  EXPECT_EQ(toCp932("é😀"), "??");
  // Split in two literals because a hex escape takes every hex digit that follows it, and B would
  // be read as part of \xff.
  EXPECT_EQ(toCp932("A\xff"
                    "B"),
            "A?B");  // not UTF-8 at all
}

TEST(Cp932Test, BytesThatAreNotShiftJisGiveNothing) {
  // A lead byte with nothing after it, one followed by a space, a pair with no character assigned,
  // and single bytes that stand for nothing. Reading refuses the whole text, where writing puts in
  // question marks.
  for (std::string bad : {"\x82", "A\x81 ", "\x85\x40", "\xff", "\x80"}) {
    EXPECT_EQ(fromCp932(bad), std::nullopt) << testing::PrintToString(bad);
  }
}

using RecordFileTest = FolderTest;

TEST_F(RecordFileTest, RankingRowsReadBackAsWritten) {
  struct Row {
    std::string name;
    std::int16_t score;
    std::string date;
  };
  // Holds both ends of the 16-bit range, commas, quotes and blanks inside names, and empty text,
  // since each could be lost or split on the way through the file.
  const std::vector<Row> rows = {
      {"ABC", 1100, "2001/01/01"}, {"A,B", 1000, "2001/01/02"}, {" two  blanks ", 900, "x"},
      {"", 0, "2001/01/03"},       {"say \"hi\"", 800, "\"\""}, {"蓮霧堂", 700, "2001/01/04"},
      {"ソ表", 600, "2001/01/05"}, {"-", -1, "2001/01/06"},     {"\"", 32767, "2001/01/07"},
      {"ABC", -32768, ""},
  };
  RecordWriter writer("deta\\score.ren");
  for (const Row& row : rows) writer.writeLine({row.name, row.score, row.date});
  ASSERT_TRUE(writer.commit());

  // The raw bytes are checked too: a writer and a reader sharing the same mistake would still
  // agree with each other.
  std::string bytes = contents("deta/score.ren");
  const std::string firstLine = "\"ABC\",1100,\"2001/01/01\"\r\n";
  EXPECT_EQ(bytes.substr(0, firstLine.size()), firstLine);
  EXPECT_NE(bytes.find("\r\n\"\x98\x40\x96\xb6\x93\xb0\",700,"), std::string::npos);
  EXPECT_NE(bytes.find("\r\n\"\",0,\"2001/01/03\"\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("\r\n\"-\",-1,"), std::string::npos);

  RecordReader reader;
  ASSERT_TRUE(reader.open("deta\\score.ren"));
  for (const Row& row : rows) {
    // Filled beforehand so that reading an empty name or a score of 0 must really overwrite
    // something.
    std::string name = "old", date = "old";
    std::int16_t score = 99;
    ASSERT_TRUE(reader.readText(name)) << row.name;
    ASSERT_TRUE(reader.readNumber(score)) << row.name;
    ASSERT_TRUE(reader.readText(date)) << row.name;
    EXPECT_EQ(name, row.name);
    EXPECT_EQ(score, row.score);
    EXPECT_EQ(date, row.date);
  }
  std::string past;
  EXPECT_FALSE(reader.readText(past));
}

TEST_F(RecordFileTest, NameOutsideTheCodePageIsStoredWithQuestionMarks) {
  RecordWriter writer("deta\\score.ren");
  writer.writeLine({"A😀", 1, "d"});
  ASSERT_TRUE(writer.commit());
  EXPECT_EQ(contents("deta/score.ren"), "\"A?\",1,\"d\"\r\n");
}

// One read in a plan: which kind of item, whether it succeeds, and what it gives.
struct Read {
  // Picks readNumber or readText. Only the matching one of value and text is compared, and only
  // when ok is true.
  bool number;
  bool ok;
  std::string text = "";
  std::int16_t value = 0;
};
// These four helpers keep the plans below readable as a sequence of reads.
Read text(std::string t) {
  return {false, true, std::move(t)};
}
Read number(std::int16_t v) {
  return {true, true, "", v};
}
Read failedText() {
  return {false, false};
}
Read failedNumber() {
  return {true, false};
}

struct PlanCase {
  const char* what;
  std::string bytes;
  std::vector<Read> reads;
};

// Puts the bytes in the file and reads it by the plan. A failed read changes nothing.
void expectReads(const PlanCase& c) {
  // Does not create the folder, so the calling test must have made deta first. Each case
  // overwrites the file of the one before.
  std::ofstream("deta/score.ren", std::ios::binary) << c.bytes;
  RecordReader reader;
  ASSERT_TRUE(reader.open("deta\\score.ren")) << c.what;
  for (std::size_t i = 0; i < c.reads.size(); ++i) {
    const Read& r = c.reads[i];
    // Start values that show whether a failed read left its argument alone. A plan should not
    // expect 99 or "untouched" as a result, as a reader that wrote nothing would then pass.
    std::string t = "untouched";
    std::int16_t v = 99;
    bool ok = r.number ? reader.readNumber(v) : reader.readText(t);
    SCOPED_TRACE(std::string(c.what) + ", read " + std::to_string(i));
    EXPECT_EQ(ok, r.ok);
    if (r.number) {
      EXPECT_EQ(v, ok ? r.value : 99);
    } else {
      EXPECT_EQ(t, ok ? r.text : "untouched");
    }
  }
}

TEST_F(RecordFileTest, ReadsFailAtTheItemThatIsWrong) {
  fs::create_directories("deta");
  // A wrong item is used up as far as its separator, so the next read gets the next item: after
  // the failure on 11x0 comes "d". An unclosed quote takes the rest of its line, 1100 included,
  // and reading goes on with the line below. The 16-bit limits are tried on both sides: -32769
  // fails and -32768 is read.
  const std::vector<PlanCase> cases = {
      {"short file", "\"ABC\",1100\r\n", {text("ABC"), number(1100), failedText(), failedNumber()}},
      {"empty file", "", {failedText(), failedNumber()}},
      {"bad number", "\"ABC\",11x0,\"d\"\r\n", {text("ABC"), failedNumber(), text("d")}},
      {"empty number", "\"ABC\",,\"d\"\r\n", {text("ABC"), failedNumber(), text("d")}},
      {"quoted number", "\"12\"\r\n", {failedNumber()}},
      {"plus sign", "+12\r\n", {failedNumber()}},
      {"above 16 bits", "\"A\",32768,\"d\"\r\n", {text("A"), failedNumber(), text("d")}},
      {"below 16 bits", "-32769,-32768\r\n", {failedNumber(), number(-32768)}},
      {"far too long", "123456789012345678901234567890,7\r\n", {failedNumber(), number(7)}},
      {"unclosed quote", "\"ABC,1100\r\n\"d\"\r\n", {failedText(), text("d")}},
      {"unclosed at the end", "\"ABC", {failedText(), failedText()}},
      {"a quote inside, written plain",
       "\"a\"b\",5,\"d\"\r\n",
       {failedText(), number(5), text("d")}},
      {"lead byte alone", "\"\x82\",1,\"d\"\r\n", {failedText(), number(1), text("d")}},
      {"unassigned character", "\"\x85\x40\"\r\n", {failedText()}},
  };
  for (const PlanCase& c : cases) expectReads(c);
}

TEST_F(RecordFileTest, ItemsAreTakenAcrossCommasLineEndsAndBlanks) {
  fs::create_directories("deta");
  // Commas and line ends separate items alike, so a record is not tied to one line. Blanks are
  // dropped around an item and kept inside quotes, and a line end at the very end of the file adds
  // no empty item.
  const std::vector<PlanCase> cases = {
      {"bare line feeds", "\"a\",1\n\"b\",2\n", {text("a"), number(1), text("b"), number(2)}},
      {"blanks around items",
       "  \"a b\" ,\t-3 , \"c\"  \r\n",
       {text("a b"), number(-3), text("c")}},
      {"unquoted text", "ABC , 12,2001/01/01\r\n", {text("ABC"), number(12), text("2001/01/01")}},
      {"no line end at the end", "\"a\",1", {text("a"), number(1), failedText()}},
      {"one item per line", "\"a\"\r\n\"b\"\r\n", {text("a"), text("b"), failedText()}},
      {"empty quoted", "\"\",0\r\n", {text(""), number(0)}},
      {"another case", "\"QOXUPA\"\r\n", {text("QOXUPA")}},
  };
  for (const PlanCase& c : cases) expectReads(c);
}

// After a record that went wrong, reading goes on at the line after the one on which the
// record began, back over what its reads took from the lines after.
TEST_F(RecordFileTest, SkippingARecordGoesOnAtTheNextLine) {
  put("deta/score.ren", "\"a\",1\r\n\"b\"x,2\r\n\r\n\"c\",3\n\"d\",4");
  RecordReader reader;
  ASSERT_TRUE(reader.open("deta\\score.ren"));
  std::string t;
  std::int16_t v = 0;
  reader.beginRecord();
  EXPECT_TRUE(reader.readText(t) && reader.readNumber(v));
  reader.beginRecord();
  EXPECT_FALSE(reader.readText(t));  // b"x
  // Moves from the broken item to the start of the empty line, passing over the 2 that was never
  // read.
  reader.skipRecord();
  reader.beginRecord();
  EXPECT_TRUE(reader.readText(t));  // the empty line is an empty item...
  EXPECT_EQ(t, "");
  EXPECT_FALSE(reader.readNumber(v));  // ...and the number is the next line's "c"
  // The failed number read had already used up "c" on the following line. Skipping counts from
  // where the record began, the empty line, so it goes back and "c" can be read again.
  reader.skipRecord();
  EXPECT_TRUE(reader.readText(t) && reader.readNumber(v));
  EXPECT_EQ(t, "c");
  EXPECT_EQ(v, 3);
  EXPECT_FALSE(reader.atEnd());
  EXPECT_TRUE(reader.readText(t) && reader.readNumber(v));
  EXPECT_EQ(t, "d");
  // The last line has no line end, and the end is still recognised right after its number.
  EXPECT_TRUE(reader.atEnd());
  EXPECT_FALSE(reader.truncated());
}

TEST_F(RecordFileTest, MissingFileFailsEveryRead) {
  RecordReader reader;
  EXPECT_FALSE(reader.open("deta\\score.ren"));
  std::string t;
  std::int16_t v;
  // Reads after a failed open must fail as well, so a caller may go on without checking open.
  EXPECT_FALSE(reader.readText(t));
  EXPECT_FALSE(reader.readNumber(v));
  fs::create_directories("deta/score.ren");
  EXPECT_FALSE(reader.open("deta\\score.ren"));  // a folder is no file
}

TEST_F(RecordFileTest, WriterCreatesTheMissingFolderAndLeavesNothingElse) {
  RecordWriter writer("deta\\ura.ren");
  writer.writeLine({"qoxupa"});
  ASSERT_TRUE(writer.commit());
  EXPECT_EQ(contents("deta/ura.ren"), "\"qoxupa\"\r\n");
  EXPECT_EQ(namesIn("deta"), std::set<std::string>{"ura.ren"});
}

TEST_F(RecordFileTest, CommitReplacesTheWholeOldFile) {
  // Longer than the new line, so leftovers would show if the file were overwritten in place
  // without being cut.
  put("deta/score.ren", std::string(500, 'x'));
  RecordWriter writer("deta\\score.ren");
  writer.writeLine({"A", 1, "d"});
  ASSERT_TRUE(writer.commit());
  EXPECT_EQ(contents("deta/score.ren"), "\"A\",1,\"d\"\r\n");
}

TEST_F(RecordFileTest, UncommittedWriteTouchesNothing) {
  put("deta/score.ren", "old");
  {
    RecordWriter writer("deta\\score.ren");
    writer.writeLine({"A", 1, "d"});
  }
  EXPECT_EQ(contents("deta/score.ren"), "old");
  EXPECT_EQ(namesIn("deta"), std::set<std::string>{"score.ren"});
}

TEST_F(RecordFileTest, FailedWriteLeavesTheOldFileWhole) {
  const std::string old = "\"ABC\",1100,\"2001/01/01\"\r\n";
  // The limits of the process stand in for a disk that takes nothing more, even for the
  // superuser: no more files may be opened, or none may grow.
  constexpr int kNoLimit = -1;
  struct Case {
    const char* what;
    void (*block)();  // makes the write impossible
    int limit;        // or this limit of the process does, while the commit runs
    fs::path kept;    // what must stay as it was
  };
  // The first and last cases make the path itself unusable, with the folders or files set up by
  // block. The middle two leave an ordinary old file there and lower a limit of the process around
  // the commit.
  const std::vector<Case> cases = {
      {"target is a folder", [] { fs::create_directories("deta/score.ren/inside"); }, kNoLimit,
       "deta/score.ren/inside"},
      {"new file cannot be made", [] {}, RLIMIT_NOFILE, "deta/score.ren"},
      {"new file cannot grow", [] {}, RLIMIT_FSIZE, "deta/score.ren"},
      {"folder is a file", [] { std::ofstream("deta", std::ios::binary) << "old"; }, kNoLimit,
       "deta"},
  };
  std::signal(SIGXFSZ, SIG_IGN);  // a file that may not grow fails its write instead
  for (const Case& c : cases) {
    // Each case starts from nothing, because the one before may have left deta as a folder or as a
    // file.
    fs::remove_all("deta");
    if (c.kept == "deta/score.ren") put("deta/score.ren", old);
    c.block();
    std::string before = fs::is_regular_file(c.kept) ? contents(c.kept) : "";
    RecordWriter writer("deta\\score.ren");
    writer.writeLine({"NEW", 1, "2001/01/02"});
    rlimit saved{};
    if (c.limit != kNoLimit) {
      ::getrlimit(c.limit, &saved);
      rlimit lower = saved;
      // dup gives the lowest free descriptor. Used as the limit, which is one above the highest
      // number allowed, it leaves the open files working and lets no further one be opened.
      const int nextFile = ::dup(0);
      ::close(nextFile);
      // Only the soft limit is lowered, so it can be raised again without privileges. For the file
      // size, 10 bytes are too few for the new line, which takes 22.
      lower.rlim_cur = c.limit == RLIMIT_NOFILE ? rlim_t(nextFile) : 10;
      ::setrlimit(c.limit, &lower);
    }
    const bool committed = writer.commit();
    // Put back before any check, since the checks open files themselves.
    if (c.limit != kNoLimit) ::setrlimit(c.limit, &saved);
    EXPECT_FALSE(committed) << c.what;
    EXPECT_FALSE(writer.error().empty()) << c.what;
    EXPECT_TRUE(fs::exists(c.kept)) << c.what;
    if (fs::is_regular_file(c.kept)) {
      EXPECT_EQ(contents(c.kept), before) << c.what;
    }
    // In the last case deta is a plain file and has no names to list.
    if (fs::is_directory("deta")) {
      EXPECT_EQ(namesIn("deta").size(), 1u) << c.what << ": no temporary file is left";
    }
  }
  std::signal(SIGXFSZ, SIG_DFL);
}

TEST_F(RecordFileTest, FailedWriteInAReadOnlyFolderLeavesTheOldFileWhole) {
  if (geteuid() == 0) GTEST_SKIP() << "the superuser writes into read-only folders";
  put("deta/score.ren", "old");
  // The execute permission is needed to reach the file inside, so that its contents can still be
  // compared afterwards. TearDown gives the write permission back.
  fs::permissions("deta", fs::perms::owner_read | fs::perms::owner_exec);
  RecordWriter writer("deta\\score.ren");
  writer.writeLine({"NEW", 1, "d"});
  EXPECT_FALSE(writer.commit());
  EXPECT_EQ(contents("deta/score.ren"), "old");
}

// Links and odd files in the data folder. A link left at any name the write might use is
// never followed: what it points at stays as it was.
TEST_F(RecordFileTest, AWriteFollowsNoLinkItFindsBesideTheFile) {
  put("deta/score.ren", "old");
  put("outside/victim", "keep me");
  for (const char* name : {"deta/score.ren.new", "deta/score.ren.tmp", "deta/.score.ren.new"}) {
    // The target is made absolute because a relative one would be looked up from deta, where the
    // link lies, and not from the current folder.
    fs::create_symlink(fs::absolute("outside/victim"), name);
  }
  RecordWriter writer("deta\\score.ren");
  writer.writeLine({"NEW", 1, "d"});
  ASSERT_TRUE(writer.commit());
  EXPECT_EQ(contents("outside/victim"), "keep me");
  EXPECT_FALSE(fs::is_symlink("deta/score.ren"));
  EXPECT_EQ(contents("deta/score.ren"), "\"NEW\",1,\"d\"\r\n");
  // The link found there is neither followed nor removed.
  EXPECT_TRUE(fs::is_symlink("deta/score.ren.new"));
}

// A ranking kept elsewhere through a link is read there and written there; the link stays.
TEST_F(RecordFileTest, ALinkedFileIsReadAndReplacedWhereItLies) {
  put("elsewhere/ranking", "\"OLD\",5,\"d\"\r\n");
  fs::create_directories("deta");
  // Looked up from deta, hence the step up before elsewhere.
  fs::create_symlink("../elsewhere/ranking", "deta/score.ren");
  RecordReader reader;
  ASSERT_TRUE(reader.open("deta\\score.ren"));
  std::string name;
  ASSERT_TRUE(reader.readText(name));
  EXPECT_EQ(name, "OLD");

  RecordWriter writer("deta\\score.ren");
  writer.writeLine({"NEW", 1, "d"});
  ASSERT_TRUE(writer.commit());
  EXPECT_TRUE(fs::is_symlink("deta/score.ren"));
  EXPECT_EQ(contents("elsewhere/ranking"), "\"NEW\",1,\"d\"\r\n");
  // No temporary file stays behind in the folder where the ranking really lies.
  EXPECT_EQ(namesIn("elsewhere"), std::set<std::string>{"ranking"});
}

// Only a regular file is read, and no more of it than a record file can reasonably hold:
// a FIFO does not hang the reader, a device does not fill the memory, and what lies past
// the limit is not there.
TEST_F(RecordFileTest, OnlyTheStartOfARegularFileIsRead) {
  fs::create_directories("deta");
  // Opening a FIFO for reading normally waits for a writer, and none ever comes here, so a reader
  // without a check would hang the test.
  ASSERT_EQ(::mkfifo("deta/fifo.ren", 0600), 0);
  fs::create_symlink("/dev/zero", "deta/zero.ren");
  fs::create_symlink("nowhere", "deta/dangling.ren");
  for (const char* odd : {"deta\\fifo.ren", "deta\\zero.ren", "deta\\dangling.ren"}) {
    RecordReader reader;
    EXPECT_FALSE(reader.open(odd)) << odd;
    std::string t;
    EXPECT_FALSE(reader.readText(t)) << odd;
  }
  struct Case {
    std::size_t blanks;
    bool readable;
  };
  // The marker line is 10 bytes, so with limit - 10 blanks the file fills the limit exactly and is
  // read. With limit - 7 blanks only the opening quote and the six letters fit; the closing quote
  // lies past the limit, so the read fails and truncated() says why.
  for (const Case c : {Case{kSmallFileLimit - 10, true}, Case{kSmallFileLimit - 7, false}}) {
    put("deta/ura.ren", std::string(c.blanks, ' ') + "\"qoxupa\"\r\n");
    RecordReader reader;
    ASSERT_TRUE(reader.open("deta\\ura.ren"));
    std::string marker;
    EXPECT_EQ(reader.readText(marker), c.readable) << c.blanks;
    EXPECT_EQ(reader.truncated(), !c.readable) << c.blanks;
  }
}

// What the write will not replace: a FIFO, a device through a link, a link to nothing.
TEST_F(RecordFileTest, AWriteReplacesOnlyARegularFile) {
  fs::create_directories("deta");
  struct Case {
    const char* what;
    void (*make)();
  };
  const Case cases[] = {
      {"a FIFO", [] { ASSERT_EQ(::mkfifo("deta/score.ren", 0600), 0); }},
      {"a link to a device", [] { fs::create_symlink("/dev/null", "deta/score.ren"); }},
      {"a link to nothing", [] { fs::create_symlink("nowhere", "deta/score.ren"); }},
  };
  for (const Case& c : cases) {
    // Removes the link itself and not what it points at, so /dev/null is left alone.
    fs::remove("deta/score.ren");
    c.make();
    RecordWriter writer("deta\\score.ren");
    writer.writeLine({"NEW", 1, "d"});
    EXPECT_FALSE(writer.commit()) << c.what;
    EXPECT_NE(writer.error().find("deta/score.ren"), std::string::npos) << writer.error();
    // symlink_status looks at the entry itself without following a link; a regular file here would
    // mean that the odd one had been replaced.
    EXPECT_FALSE(fs::is_regular_file(fs::symlink_status("deta/score.ren"))) << c.what;
    // Writing through the dangling link would have created this file.
    EXPECT_FALSE(fs::exists("deta/nowhere")) << c.what;
    EXPECT_EQ(namesIn("deta").size(), 1u) << c.what << ": no temporary file is left";
  }
}

// The old file is kept once under the name asked for, never over a file already there.
TEST_F(RecordFileTest, TheOldFileCanBeKeptBesideTheNewOne) {
  put("deta/score.ren", "garbled");
  // The second pass finds A's line in the ranking and the kept file already there. The commit must
  // still succeed, and "garbled" must not give way to A's line.
  for (const std::string name : {"A", "B"}) {
    RecordWriter writer("deta\\score.ren");
    writer.writeLine({name, 1, "d"});
    writer.keepOldAs("deta\\score.ren.bad");
    ASSERT_TRUE(writer.commit());
    EXPECT_EQ(contents("deta/score.ren.bad"), "garbled");
    EXPECT_EQ(contents("deta/score.ren"), "\"" + name + "\",1,\"d\"\r\n");
  }
}

// Two programs writing the same file over and over while a third reads it: every read
// finds one whole file or the other, never an empty, missing or mixed one.
TEST_F(RecordFileTest, TwoWritersAtOnceNeverShowAMixedFile) {
  // Ten lines built from one repeated letter. Both files come out equally long, so a mixture is
  // found by comparing the contents and not the size.
  auto lines = [](const char* name) {
    std::string bytes;
    for (int i = 0; i < 10; ++i) bytes += formatRecordLine({std::string(40, *name), 1000 + i, "d"});
    return bytes;
  };
  const std::string a = lines("A"), b = lines("B");
  // A whole file is there before the first read, so an empty result counts as bad from the start.
  put("deta/score.ren", a);
  std::vector<pid_t> writers;
  for (const char* name : {"A", "B"}) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // The child writes the same ten lines as lines() builds, so each file it commits must equal
      // a or b. It leaves through _exit, which skips the parent's test clean-up and output; a
      // failed commit shows in the exit status.
      for (int n = 0; n < 300; ++n) {
        RecordWriter writer("deta\\score.ren");
        for (int i = 0; i < 10; ++i) writer.writeLine({std::string(40, *name), 1000 + i, "d"});
        if (!writer.commit()) ::_exit(1);
      }
      ::_exit(0);
    }
    writers.push_back(pid);
  }
  int bad = 0, reads = 0;
  std::size_t running = writers.size();
  while (running > 0) {
    const std::string seen = contents("deta/score.ren");
    ++reads;
    if (seen != a && seen != b) ++bad;
    for (pid_t& pid : writers) {
      int status = 0;
      // WNOHANG returns at once while the child still runs, so reading goes on between the polls.
      // A finished child's entry is set to 0 and passed over from then on, and the loop ends when
      // both are done.
      if (pid > 0 && ::waitpid(pid, &status, WNOHANG) == pid) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        pid = 0;
        --running;
      }
    }
  }
  EXPECT_EQ(bad, 0) << "of " << reads << " reads";
}

}  // namespace
}  // namespace plat
