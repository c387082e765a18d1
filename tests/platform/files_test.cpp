#include "platform/files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace plat {
namespace {

namespace fs = std::filesystem;

// Each test runs in a fresh, empty current folder, where the game's paths point.
class FolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/renmudo-files-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    previous_ = fs::current_path();
    fs::current_path(folder_);
  }
  void TearDown() override {
    fs::current_path(previous_);
    std::error_code ignored;
    fs::permissions(folder_ / "deta", fs::perms::owner_all, ignored);
    fs::remove_all(folder_, ignored);
  }

  static std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void put(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }

  fs::path folder_;
  fs::path previous_;
};

TEST(RecordLineTest, FormatsItemsAsTheFilesHoldThem) {
  struct Case {
    std::vector<RecordItem> items;
    std::string line;
  };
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
  EXPECT_TRUE(fs::is_regular_file(fs::path(folder) / "platform_tests"));
}

TEST(Cp932Test, ConvertsBothWays) {
  struct Case {
    std::string utf8;
    std::string cp932;
  };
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
  EXPECT_EQ(toCp932("é😀"), "??");
  EXPECT_EQ(toCp932("A\xff"
                    "B"),
            "A?B");  // not UTF-8 at all
}

TEST(Cp932Test, BytesThatAreNotShiftJisGiveNothing) {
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
  const std::vector<Row> rows = {
      {"ABC", 1100, "2001/01/01"}, {"A,B", 1000, "2001/01/02"}, {" two  blanks ", 900, "x"},
      {"", 0, "2001/01/03"},       {"say \"hi\"", 800, "\"\""}, {"蓮霧堂", 700, "2001/01/04"},
      {"ソ表", 600, "2001/01/05"}, {"-", -1, "2001/01/06"},     {"\"", 32767, "2001/01/07"},
      {"ABC", -32768, ""},
  };
  RecordWriter writer("deta\\score.ren");
  for (const Row& row : rows) writer.writeLine({row.name, row.score, row.date});
  ASSERT_TRUE(writer.commit());

  std::string bytes = contents("deta/score.ren");
  const std::string firstLine = "\"ABC\",1100,\"2001/01/01\"\r\n";
  EXPECT_EQ(bytes.substr(0, firstLine.size()), firstLine);
  EXPECT_NE(bytes.find("\r\n\"\x98\x40\x96\xb6\x93\xb0\",700,"), std::string::npos);
  EXPECT_NE(bytes.find("\r\n\"\",0,\"2001/01/03\"\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("\r\n\"-\",-1,"), std::string::npos);

  RecordReader reader;
  ASSERT_TRUE(reader.open("deta\\score.ren"));
  for (const Row& row : rows) {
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
  bool number;
  bool ok;
  std::string text = "";
  std::int16_t value = 0;
};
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
  std::ofstream("deta/score.ren", std::ios::binary) << c.bytes;
  RecordReader reader;
  ASSERT_TRUE(reader.open("deta\\score.ren")) << c.what;
  for (std::size_t i = 0; i < c.reads.size(); ++i) {
    const Read& r = c.reads[i];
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

TEST_F(RecordFileTest, MissingFileFailsEveryRead) {
  RecordReader reader;
  EXPECT_FALSE(reader.open("deta\\score.ren"));
  std::string t;
  std::int16_t v;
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
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator("deta")) names.insert(entry.path().filename());
  EXPECT_EQ(names, std::set<std::string>{"ura.ren"});
}

TEST_F(RecordFileTest, CommitReplacesTheWholeOldFile) {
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
  EXPECT_FALSE(fs::exists("deta/score.ren.new"));
}

TEST_F(RecordFileTest, FailedWriteLeavesTheOldFileWhole) {
  const std::string old = "\"ABC\",1100,\"2001/01/01\"\r\n";
  struct Case {
    const char* what;
    void (*block)();  // makes the write impossible
    fs::path kept;    // what must stay as it was
  };
  const std::vector<Case> cases = {
      {"target is a folder", [] { fs::create_directories("deta/score.ren/inside"); },
       "deta/score.ren/inside"},
      {"new file cannot be made", [] { fs::create_directories("deta/score.ren.new/inside"); },
       "deta/score.ren"},
      {"folder is a file", [] { std::ofstream("deta", std::ios::binary) << "old"; }, "deta"},
  };
  for (const Case& c : cases) {
    fs::remove_all("deta");
    if (c.kept == "deta/score.ren") put("deta/score.ren", old);
    c.block();
    std::string before = fs::is_regular_file(c.kept) ? contents(c.kept) : "";
    RecordWriter writer("deta\\score.ren");
    writer.writeLine({"NEW", 1, "2001/01/02"});
    EXPECT_FALSE(writer.commit()) << c.what;
    EXPECT_TRUE(fs::exists(c.kept)) << c.what;
    if (fs::is_regular_file(c.kept)) {
      EXPECT_EQ(contents(c.kept), before) << c.what;
    }
  }
}

TEST_F(RecordFileTest, FailedWriteInAReadOnlyFolderLeavesTheOldFileWhole) {
  if (geteuid() == 0) GTEST_SKIP() << "the superuser writes into read-only folders";
  put("deta/score.ren", "old");
  fs::permissions("deta", fs::perms::owner_read | fs::perms::owner_exec);
  RecordWriter writer("deta\\score.ren");
  writer.writeLine({"NEW", 1, "d"});
  EXPECT_FALSE(writer.commit());
  EXPECT_EQ(contents("deta/score.ren"), "old");
}

}  // namespace
}  // namespace plat
