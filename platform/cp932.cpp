// Text on disk is in the Japanese ANSI code page; in memory it is UTF-8.
#include <errno.h>
#include <iconv.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace plat {
namespace {

// One conversion descriptor for one call; closed on every path out.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (valid()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts as much of [in, in + inLeft) as it can, appending to `out`. Returns 0 when
  // everything was converted, otherwise the errno that stopped it (in and inLeft then
  // point at the byte that could not be converted).
  int convert(const char*& in, std::size_t& inLeft, std::string& out) {
    char buffer[256];
    while (true) {
      char* dst = buffer;
      std::size_t dstLeft = sizeof buffer;
      char* src = const_cast<char*>(in);
      std::size_t rc = iconv(cd_, &src, &inLeft, &dst, &dstLeft);
      int err = rc == static_cast<std::size_t>(-1) ? errno : 0;
      in = src;
      out.append(buffer, static_cast<std::size_t>(dst - buffer));
      if (err == E2BIG) continue;
      if (err != 0) return err;
      if (inLeft == 0) return 0;
    }
  }

  // Ends the output's shift state (nothing for these encodings, but iconv asks for it).
  void finish(std::string& out) {
    char buffer[16];
    char* dst = buffer;
    std::size_t dstLeft = sizeof buffer;
    iconv(cd_, nullptr, nullptr, &dst, &dstLeft);
    out.append(buffer, static_cast<std::size_t>(dst - buffer));
  }

 private:
  iconv_t cd_;
};

// Bytes in the UTF-8 sequence that `lead` starts (1 for a byte that starts none, so that
// a broken sequence is stepped over one byte at a time).
std::size_t utf8Length(unsigned char lead) {
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
  if (lead >= 0xC2) return 2;
  return 1;
}

}  // namespace

std::string toCp932(std::string_view utf8) {
  std::string out;
  Converter conv("CP932", "UTF-8");
  if (!conv.valid()) return std::string(utf8);
  const char* in = utf8.data();
  std::size_t left = utf8.size();
  // A character the code page cannot hold must not cost the rest of the text (a player's
  // name), so it becomes "?" and the conversion goes on after it.
  while (left > 0 && conv.convert(in, left, out) != 0) {
    out += '?';
    std::size_t skip = std::min(left, utf8Length(static_cast<unsigned char>(*in)));
    in += skip;
    left -= skip;
  }
  conv.finish(out);
  return out;
}

std::optional<std::string> fromCp932(std::string_view sjis) {
  std::string out;
  if (sjis.empty()) return out;
  Converter conv("UTF-8", "CP932");
  if (!conv.valid()) return std::nullopt;
  const char* in = sjis.data();
  std::size_t left = sjis.size();
  if (conv.convert(in, left, out) != 0) return std::nullopt;
  conv.finish(out);
  return out;
}

}  // namespace plat
