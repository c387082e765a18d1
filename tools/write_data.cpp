// Writes the default run-time data: deta/score.ren, a ranking of ten invented players, and
// deta/ura.ren, still locked. Both in the game's record lines, Shift-JIS (CP932), CR LF.
// Usage: write_data OUTPUT_FOLDER   (the folder that is to become deta/)
#include <iconv.h>

#include "tools/output_folder.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "%s\n", what.c_str());
  std::exit(1);
}

struct Row {
  const char* name;
  int score;
  const char* date;
};

// Scores a good player reaches, below the unlock score of 1900, so that the first player to
// unlock the second game also takes the top of the table.
constexpr Row kRanking[10] = {
    {"れんげ", 1872, "2003/08/17"},  {"KOHAKU", 1790, "2003/07/02"},
    {"霧島", 1655, "2003/05/28"},    {"Tsubame", 1531, "2003/05/05"},
    {"みどり", 1420, "2003/04/19"},  {"HAYATE", 1306, "2003/03/30"},
    {"青嵐", 1188, "2003/03/14"},    {"Momo", 1047, "2003/02/22"},
    {"ゆうなぎ", 903, "2003/02/08"}, {"NANA", 765, "2003/01/25"},
};

std::string toCp932(const std::string& utf8) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  if (cd == iconv_t(-1)) fail("no CP932 converter");
  std::string out(utf8.size() * 2 + 4, '\0');
  char* in = const_cast<char*>(utf8.data());
  std::size_t inLeft = utf8.size();
  char* to = out.data();
  std::size_t toLeft = out.size();
  if (iconv(cd, &in, &inLeft, &to, &toLeft) == std::size_t(-1)) fail("not CP932: " + utf8);
  iconv_close(cd);
  out.resize(out.size() - toLeft);
  return out;
}

std::string quoted(const std::string& text) {
  if (text.find('"') != std::string::npos) fail("a record item cannot hold a quote: " + text);
  return "\"" + text + "\"";
}

void write(const std::string& path, const std::string& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() ||
      std::fclose(f) != 0) {
    fail("cannot write " + path);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string out = outputFolder(argc, argv);
  std::string ranking;
  for (const Row& row : kRanking) {
    ranking += quoted(row.name) + "," + std::to_string(row.score) + "," + quoted(row.date) + "\r\n";
  }
  write(out + "/score.ren", toCp932(ranking));
  // Anything but the unlock marker keeps the second game hidden.
  write(out + "/ura.ren", quoted("locked") + "\r\n");
  return 0;
}
