// The common module: the program's folder, the last music result and status answer,
// and the sound routine.
#pragma once

#include <cstdint>
#include <string>

// The program's own folder, ending in "\"; the sounds are taken from it.
inline std::string apppath;
// The result of the last music command; nothing reads it.
inline std::int32_t mcires = 0;
// The answer of the last status command.
inline std::string mcibuf;

// Plays the sound file apppath + name; without waiting when `wait` is 0.
void oto(const std::string& name, std::int16_t wait);
