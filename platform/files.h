// Record-line files, game paths, the program's folder, random numbers and the date.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace plat {

// A game path such as "deta\score.ren" (relative to the current folder) on this host:
// the backslash becomes the host's separator.
std::string hostPath(std::string_view gamePath);

// The folder of the program file, as a host path without a trailing separator.
std::string programFolder();

// UTF-8 <-> CP932 (Shift-JIS). A character CP932 cannot hold becomes "?". Bytes that are
// not CP932 give nullopt.
std::string toCp932(std::string_view utf8);
std::optional<std::string> fromCp932(std::string_view sjis);

// Reads record lines: items in order across commas and line ends.
class RecordReader {
 public:
  // False when there is no regular file to read (missing, a folder, a FIFO, a device);
  // every read then fails. Only the file's first kSmallFileLimit bytes are read.
  bool open(std::string_view gamePath);
  // A quoted text item (a doubled quote inside stands for one quote), or an unquoted item's
  // text without the blanks around it. False at the end of the file, on a quote that is not
  // closed on its line (or is followed by more than blanks), or on bytes that are not CP932.
  bool readText(std::string& utf8);
  // A number item that fits 16 bits. False at the end, or on anything else.
  bool readNumber(std::int16_t& value);
  // A record is read from here on; skipRecord() then goes on at the beginning of the line
  // after the one on which it began, whatever its reads took.
  void beginRecord();
  void skipRecord();
  // No item is left.
  bool atEnd() const;
  // The file held more than was read.
  bool truncated() const { return truncated_; }

 private:
  bool nextRaw(std::string& raw, bool& quoted);
  std::string data_;
  std::size_t pos_ = 0;
  std::size_t record_ = 0;
  bool ok_ = false;
  bool truncated_ = false;
};

using RecordItem = std::variant<std::string, int>;

// Writes record lines to a new file beside the target and puts it in place on commit(),
// so that a failed write leaves the old file whole (replaceFile). The folder is created
// when missing.
class RecordWriter {
 public:
  explicit RecordWriter(std::string_view gamePath);
  ~RecordWriter();  // abandons an uncommitted write
  // Text items are quoted (a quote inside is doubled), numbers written as decimal digits;
  // commas between, CR LF at the end.
  void writeLine(const std::vector<RecordItem>& items);
  // The file being replaced is kept under this name too, unless one is there already.
  void keepOldAs(std::string_view gamePath);
  // True when the file now holds exactly the lines written. A writer commits once.
  bool commit();
  // Why the commit failed.
  const std::string& error() const { return error_; }

 private:
  std::string target_;
  std::string keepOld_;
  std::string bytes_;
  std::string error_;
  bool done_ = false;
};

// The format of one record line (without reading or writing a file).
std::string formatRecordLine(const std::vector<RecordItem>& items);

// Pseudo-random reals in [0, 1). randomize() seeds from the backend's clock.
void randomize();
double rnd();
// Tests fix the seeds that randomize() uses from now on.
void setSeedOverride(std::optional<std::uint64_t> seed);

// Today's date in the short form yyyy/MM/dd.
std::string shortDate();

}  // namespace plat
