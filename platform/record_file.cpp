// Record lines: quoted texts and decimal numbers, comma-separated, one line per record.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/files.h"
#include "platform/small_files.h"

namespace plat {
namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}
bool isLineEnd(char c) {
  return c == '\r' || c == '\n';
}

// The decimal number that `text` spells: an optional '-' and digits, within 16 bits.
bool parseNumber(const std::string& text, std::int16_t& value) {
  std::size_t i = 0;
  bool negative = i < text.size() && text[i] == '-';
  if (negative) ++i;
  if (i == text.size()) return false;
  long magnitude = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    magnitude = magnitude * 10 + (text[i] - '0');
    if (magnitude > 32768) return false;  // stops long digit strings from overflowing
  }
  long number = negative ? -magnitude : magnitude;
  if (number > INT16_MAX) return false;
  value = static_cast<std::int16_t>(number);
  return true;
}

std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    // A doubled quote reads back as one, so a name holding a quote stays one item.
    if (c == '"') out += '"';
    out += c;
  }
  return out + '"';
}

}  // namespace

bool RecordReader::open(std::string_view gamePath) {
  std::optional<SmallFile> file = readSmallFile(hostPath(gamePath));
  ok_ = file.has_value();
  data_ = ok_ ? std::move(file->bytes) : std::string();
  truncated_ = ok_ && file->truncated;
  pos_ = 0;
  record_ = 0;
  return ok_;
}

void RecordReader::beginRecord() {
  record_ = pos_;
}

void RecordReader::skipRecord() {
  std::size_t next = record_;
  while (next < data_.size() && !isLineEnd(data_[next])) ++next;
  if (next < data_.size() && data_[next++] == '\r' && next < data_.size() && data_[next] == '\n') {
    ++next;
  }
  pos_ = next;
}

bool RecordReader::atEnd() const {
  return pos_ >= data_.size();
}

// The next item's bytes, and whether it was quoted. Afterwards the position is past the
// item's separator (a comma or a line end), whatever the item held, so that the next read
// takes the next item. False at the end of the file and on a quoted item that is not
// closed on its line or is followed by more than blanks.
bool RecordReader::nextRaw(std::string& raw, bool& quoted) {
  auto skipBlanks = [this] {
    while (pos_ < data_.size() && isBlank(data_[pos_])) ++pos_;
  };
  auto atSeparator = [this] {
    return pos_ >= data_.size() || data_[pos_] == ',' || isLineEnd(data_[pos_]);
  };
  auto skipPastSeparator = [&] {
    while (!atSeparator()) ++pos_;
    if (pos_ >= data_.size()) return;
    char c = data_[pos_++];
    if (c == '\r' && pos_ < data_.size() && data_[pos_] == '\n') ++pos_;
  };

  raw.clear();
  skipBlanks();
  if (pos_ >= data_.size()) return false;
  quoted = data_[pos_] == '"';
  if (!quoted) {
    while (!atSeparator()) raw += data_[pos_++];
    while (!raw.empty() && isBlank(raw.back())) raw.pop_back();
    skipPastSeparator();
    return true;
  }

  ++pos_;
  bool closed = false;
  while (pos_ < data_.size() && !isLineEnd(data_[pos_])) {
    char c = data_[pos_++];
    if (c != '"') {
      raw += c;
    } else if (pos_ < data_.size() && data_[pos_] == '"') {
      raw += '"';
      ++pos_;
    } else {
      closed = true;
      break;
    }
  }
  skipBlanks();
  bool clean = closed && atSeparator();
  skipPastSeparator();
  return clean;
}

bool RecordReader::readText(std::string& utf8) {
  std::string raw;
  bool quoted = false;
  if (!ok_ || !nextRaw(raw, quoted)) return false;
  std::optional<std::string> text = fromCp932(raw);
  if (!text) return false;
  utf8 = std::move(*text);
  return true;
}

bool RecordReader::readNumber(std::int16_t& value) {
  std::string raw;
  bool quoted = false;
  if (!ok_ || !nextRaw(raw, quoted) || quoted) return false;
  return parseNumber(raw, value);
}

RecordWriter::RecordWriter(std::string_view gamePath) : target_(hostPath(gamePath)) {}

// Nothing reaches the disk before commit(), which cleans up after itself: an abandoned
// write leaves no trace.
RecordWriter::~RecordWriter() = default;

void RecordWriter::writeLine(const std::vector<RecordItem>& items) {
  bytes_ += toCp932(formatRecordLine(items));
}

void RecordWriter::keepOldAs(std::string_view gamePath) {
  keepOld_ = hostPath(gamePath);
}

// One writer puts its lines in place once; a second commit has nothing new to put there.
bool RecordWriter::commit() {
  if (done_) {
    error_ = "already written";
    return false;
  }
  done_ = true;
  std::filesystem::path target(target_);
  std::error_code error;
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), error);
  if (error) {
    error_ = "cannot create the folder " + target.parent_path().string() + ": " + error.message();
    return false;
  }
  error_ = replaceFile(target_, bytes_, keepOld_);
  return error_.empty();
}

std::string formatRecordLine(const std::vector<RecordItem>& items) {
  std::string line;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) line += ',';
    std::visit(
        [&line](const auto& item) {
          if constexpr (std::is_same_v<std::decay_t<decltype(item)>, std::string>) {
            line += quoted(item);
          } else {
            line += std::to_string(item);
          }
        },
        items[i]);
  }
  return line + "\r\n";
}

}  // namespace plat
