// The music command strings of the old multimedia interface, over a MusicDevice:
//   open "file" alias NAME | play NAME [from 0] | stop NAME | close NAME | status NAME mode
#pragma once

#include <string>
#include <string_view>

#include "platform/backend.h"

namespace plat {

// Results, as the old interface numbered them; 0 is success.
constexpr int kMciOk = 0;
constexpr int kMciUnrecognizedCommand = 261;
constexpr int kMciInvalidDeviceName = 263;  // unknown alias
constexpr int kMciFileNotFound = 275;
constexpr int kMciDuplicateAlias = 289;

class MciService {
 public:
  explicit MciService(Backend& backend) : backend_(backend) {}
  // Carries out one command string; `answer` receives the status answer ("playing" or
  // "stopped"). Every command is reported to Backend::mciCommandSent with its result.
  int send(std::string_view command, std::string* answer);

 private:
  Backend& backend_;
  std::string alias_;  // the open piece's alias, empty when none is open
};

}  // namespace plat
