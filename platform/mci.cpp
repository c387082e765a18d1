// The music command strings, over the backend's one music device.
#include "platform/mci.h"

#include <cctype>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace plat {
namespace {

// The words of a command; a text in double quotes is one word (a file name with blanks).
std::optional<std::vector<std::string>> words(std::string_view command) {
  std::vector<std::string> out;
  std::size_t i = 0;
  // Blanks are skipped before the end test, so trailing blanks add no empty word.
  while (true) {
    while (i < command.size() && std::isspace(static_cast<unsigned char>(command[i]))) ++i;
    if (i == command.size()) return out;
    std::string word;
    if (command[i] == '"') {
      std::size_t close = command.find('"', i + 1);
      // An unclosed quote voids the whole command, which send() reports as 261.
      if (close == std::string_view::npos) return std::nullopt;
      word = command.substr(i + 1, close - i - 1);
      // The closing quote ends the word even with no blank after it: `"a.mid"alias` gives two
      // words.
      i = close + 1;
    } else {
      while (i < command.size() && !std::isspace(static_cast<unsigned char>(command[i]))) {
        word += command[i++];
      }
    }
    out.push_back(std::move(word));
  }
}

// Compares without regard to case; the casts keep bytes above 127 from reaching tolower as
// negative values, which is undefined.
bool sameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

int MciService::send(std::string_view command, std::string* answer) {
  // Cleared first, so a failed or non-status command leaves no old answer behind.
  if (answer) answer->clear();
  MusicDevice& music = backend_.music();
  std::optional<std::vector<std::string>> w = words(command);
  // Every return below goes through here, so refused commands are reported too.
  auto done = [&](int result) {
    backend_.mciCommandSent(std::string(command), result);
    return result;
  };
  if (!w || w->empty()) return done(kMciUnrecognizedCommand);
  const std::vector<std::string>& word = *w;
  const std::string& verb = word[0];
  auto is = [&](std::size_t i, std::string_view keyword) {
    return i < word.size() && sameWord(word[i], keyword);
  };
  auto isOpen = [&](const std::string& alias) {
    return !alias_.empty() && sameWord(alias, alias_);
  };

  if (sameWord(verb, "open")) {
    // `""` parses as an empty word; as an alias it would make the open piece look like none.
    if (word.size() != 4 || !is(2, "alias") || word[3].empty()) {
      return done(kMciUnrecognizedCommand);
    }
    // The device holds one piece; a second one cannot open beside it under any alias.
    if (!alias_.empty()) return done(kMciDuplicateAlias);
    std::string path = hostPath(word[1]);
    // With an error code the check does not throw; a failed lookup counts as not found.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
      music.notFound(path);
      return done(kMciFileNotFound);
    }
    if (!music.open(path)) return done(kMciFileNotFound);
    // Set only once the device has opened the piece, so a failed open leaves room for another try.
    alias_ = word[3];
    return done(kMciOk);
  }

  bool play = sameWord(verb, "play");
  bool fromStart = play && word.size() == 4 && is(2, "from") && word[3] == "0";
  bool status = sameWord(verb, "status") && word.size() == 3 && is(2, "mode");
  bool plain = (play || sameWord(verb, "stop") || sameWord(verb, "close")) && word.size() == 2;
  // The form is judged before the alias: `play x from 5` gives 261 even when x is unknown. Past
  // this line word[1] exists.
  if (!fromStart && !status && !plain) return done(kMciUnrecognizedCommand);
  if (!isOpen(word[1])) return done(kMciInvalidDeviceName);

  if (status) {
    if (answer) *answer = music.playing() ? "playing" : "stopped";
  } else if (play) {
    music.play(fromStart);
  } else if (sameWord(verb, "stop")) {
    music.stop();
  } else {
    music.close();
    // Only close frees the alias; after a mere stop, another open still gets 289.
    alias_.clear();
  }
  return done(kMciOk);
}

}  // namespace plat
