// The default run-time data: a valid ranking of ten rows and an unlock file that is locked.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "asset_files.h"

namespace asset_test {
namespace {

// Shift-JIS (CP932) to UTF-8; false when the bytes are not CP932.
bool fromCp932(const std::string& in, std::string& out) {
  // iconv_open takes the target encoding first, then the source; a system without either one
  // yields iconv_t(-1), which is reported like unconvertible text.
  iconv_t cd = iconv_open("UTF-8", "CP932");
  if (cd == iconv_t(-1)) return false;
  // A CP932 character takes one or two bytes and becomes at most three in UTF-8, as when the
  // single byte B1 turns into EF BD B1, so three times the input cannot overflow.
  out.assign(in.size() * 3 + 4, '\0');
  char* from = const_cast<char*>(in.data());
  std::size_t fromLeft = in.size();
  char* to = out.data();
  std::size_t toLeft = out.size();
  // iconv advances both pointers and counts down both remainders; an invalid sequence or a lone
  // lead byte at the end makes it return size_t(-1).
  const bool ok = iconv(cd, &from, &fromLeft, &to, &toLeft) != std::size_t(-1);
  iconv_close(cd);
  // toLeft is the room still unused, so this cuts the padding zeros; after a failure the text
  // converted up to the bad byte remains.
  out.resize(out.size() - toLeft);
  return ok;
}

// The lines of a file that must end every line with CR LF.
std::vector<std::string> crlfLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    // Only the pair ends a line, so a lone LF stays inside the line's text.
    std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) {
      // The failure is recorded without stopping the test, and the unterminated rest is not
      // returned as a line.
      ADD_FAILURE() << "a line without CR LF: " << text.substr(at);
      break;
    }
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

// One item of a record line: a quoted text (no quote inside) or a number.
struct Item {
  bool text = false;
  std::string value;
};

// The items of a record line, in order; nothing when the line is not one.
std::optional<std::vector<Item>> recordItems(const std::string& line) {
  std::vector<Item> items;
  std::size_t at = 0;
  while (true) {
    Item item;
    // An empty line or a trailing comma falls to the number branch, finds an empty value and is
    // refused there: "12," reads 12, steps over the comma and stops on nothing.
    if (at < line.size() && line[at] == '"') {
      std::size_t close = line.find('"', at + 1);
      if (close == std::string::npos) return std::nullopt;
      item = {true, line.substr(at + 1, close - at - 1)};
      at = close + 1;
    } else {
      std::size_t end = line.find(',', at);
      if (end == std::string::npos) end = line.size();
      item.value = line.substr(at, end - at);
      if (item.value.empty()) return std::nullopt;
      for (char c : item.value) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
      }
      at = end;
    }
    items.push_back(item);
    if (at == line.size()) return items;
    // After a closing quote only a comma or the line's end may follow, so "ab"c is refused.
    if (line[at] != ',') return std::nullopt;
    ++at;
  }
}

// yyyy/MM/dd, a real day.
bool validDate(const std::string& d) {
  if (d.size() != 10 || d[4] != '/' || d[7] != '/') return false;
  // Digits are checked before std::stoi, which would throw on letters and accept signs or leading
  // blanks.
  for (int i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (!std::isdigit(static_cast<unsigned char>(d[i]))) return false;
  }
  const int year = std::stoi(d.substr(0, 4)), month = std::stoi(d.substr(5, 2)),
            day = std::stoi(d.substr(8, 2));
  // February holds 29 here and is cut to 28 below in common years: 2024/02/29 passes, 2023/02/29
  // does not.
  static const int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (year < 1990 || year > 2099 || month < 1 || month > 12 || day < 1) return false;
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return day <= (month == 2 && !leap ? 28 : kDays[month - 1]);
}

TEST(DefaultRanking, IsTenRecordLinesOfNameScoreAndDateInDescendingOrder) {
  std::string bytes = readFile(assetPath("run/deta/score.ren"));
  ASSERT_FALSE(bytes.empty());
  std::string text;
  ASSERT_TRUE(fromCp932(bytes, text)) << "not Shift-JIS";
  std::vector<std::string> lines = crlfLines(text);
  ASSERT_EQ(lines.size(), 10u);

  // Starting at 2000 makes the first descending check also a ceiling for the top score.
  int previous = 2000;
  bool japanese = false, ascii = false;
  for (const std::string& line : lines) {
    auto items = recordItems(line);
    ASSERT_TRUE(items.has_value()) << line;
    ASSERT_EQ(items->size(), 3u) << line;
    const Item &name = (*items)[0], &score = (*items)[1], &date = (*items)[2];
    ASSERT_TRUE(name.text && !score.text && date.text) << line;
    EXPECT_FALSE(name.value.empty()) << line;
    const int points = std::stoi(score.value);
    EXPECT_GT(points, 0) << line;
    EXPECT_LE(points, previous) << "descending: " << line;
    previous = points;
    EXPECT_TRUE(validDate(date.value)) << line;
    // Every byte of a non-ASCII character in UTF-8 is 0x80 or above, so testing single bytes is
    // enough.
    bool allAscii = true;
    for (unsigned char c : name.value) allAscii = allAscii && c < 0x80;
    (allAscii ? ascii : japanese) = true;
  }
  // Parsing the first row again without a check is sound: the fatal asserts in the loop have
  // already shown that it has three items.
  EXPECT_LT(std::stoi((*recordItems(lines[0]))[1].value), 1900)
      << "the default table leaves the unlock score to the player";
  EXPECT_TRUE(japanese);
  EXPECT_TRUE(ascii);
}

TEST(DefaultUnlockFile, HoldsOneRecordLineThatIsNotTheMarker) {
  // The bytes are split without converting them from CP932, since only the line's form and one
  // ASCII word matter here.
  std::vector<std::string> lines = crlfLines(readFile(assetPath("run/deta/ura.ren")));
  ASSERT_EQ(lines.size(), 1u);
  auto items = recordItems(lines[0]);
  ASSERT_TRUE(items.has_value()) << lines[0];
  ASSERT_EQ(items->size(), 1u);
  EXPECT_TRUE(items->front().text);
  EXPECT_NE(items->front().value, "qoxupa");
}

}  // namespace
}  // namespace asset_test
