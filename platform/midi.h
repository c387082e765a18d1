// What the players need to know of a Standard MIDI File without playing it.
#pragma once

#include <optional>
#include <string_view>

namespace plat {

// Milliseconds from the start to the piece's last event, under its tempo map (format 0
// or 1, ticks per quarter note). nullopt when the bytes are not a Standard MIDI File.
std::optional<int> midiLengthMs(std::string_view bytes);

}  // namespace plat
