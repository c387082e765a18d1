// Synthesises the two sounds: sentaku.wav (a tile picked: one crisp click) and a.wav (the
// pile collapsing: a clatter of falling tiles over a rumble).  Usage: write_sounds OUTPUT_FOLDER
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "tools/random.h"
#include "tools/output_folder.h"

namespace {

constexpr int kRate = 44100;
constexpr double kTwoPi = 2 * std::numbers::pi;

using Samples = std::vector<double>;

// Two tiles knocking together ring briefly at a few high, unrelated frequencies; a short
// burst of noise gives the hard edge of the knock.
void addClick(Samples& out, double at, double gain, double pitch, art::Random& random) {
  struct Mode {
    double hz, level, decay;  // decay: seconds to fall by e
  };
  const Mode modes[] = {{2150, 1.0, 0.018},
                        {3420, 0.7, 0.012},
                        {5030, 0.45, 0.008},
                        {7310, 0.3, 0.005},
                        {1270, 0.35, 0.010}};
  int start = int(at * kRate);
  int length = int(0.09 * kRate);
  for (const Mode& m : modes) {
    double hz = m.hz * pitch * random.between(0.97, 1.03);
    double phase = random.between(0, kTwoPi);
    for (int i = 0; i < length && start + i < int(out.size()); ++i) {
      double t = double(i) / kRate;
      out[start + i] += gain * m.level * std::exp(-t / m.decay) * std::sin(kTwoPi * hz * t + phase);
    }
  }
  int burst = int(0.0025 * kRate);
  for (int i = 0; i < burst && start + i < int(out.size()); ++i) {
    double fade = 1.0 - double(i) / burst;
    out[start + i] += gain * 0.9 * fade * fade * random.signedUnit();
  }
}

// Peak at `peak` of full scale, and a few milliseconds of fade at the end so that nothing is
// cut off with a pop.
void finish(Samples& s, double peak) {
  double top = 0;
  for (double v : s) top = std::max(top, std::fabs(v));
  int fade = int(0.005 * kRate);
  for (std::size_t i = 0; i < s.size(); ++i) {
    s[i] *= peak / top;
    std::size_t left = s.size() - i;
    if (left <= std::size_t(fade)) s[i] *= double(left - 1) / fade;
  }
}

void put16(std::vector<unsigned char>& b, int v) {
  b.push_back(static_cast<unsigned char>(v & 0xFF));
  b.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}
void put32(std::vector<unsigned char>& b, std::uint32_t v) {
  put16(b, int(v & 0xFFFF));
  put16(b, int(v >> 16));
}
void putTag(std::vector<unsigned char>& b, const char* tag) {
  b.insert(b.end(), tag, tag + 4);
}

// PCM, 16 bits, mono.
void writeWav(const std::string& path, const Samples& s) {
  std::vector<unsigned char> b;
  const std::uint32_t dataBytes = std::uint32_t(s.size() * 2);
  putTag(b, "RIFF");
  put32(b, 36 + dataBytes);
  putTag(b, "WAVE");
  putTag(b, "fmt ");
  put32(b, 16);
  put16(b, 1);  // PCM
  put16(b, 1);  // mono
  put32(b, kRate);
  put32(b, kRate * 2);
  put16(b, 2);
  put16(b, 16);
  putTag(b, "data");
  put32(b, dataBytes);
  for (double v : s) put16(b, int(std::lround(std::clamp(v, -1.0, 1.0) * 32767)));
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr || std::fwrite(b.data(), 1, b.size(), f) != b.size() || std::fclose(f) != 0) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    std::exit(1);
  }
}

Samples pickSound() {
  art::Random random(0x5E17A4);
  Samples s(std::size_t(0.16 * kRate), 0.0);
  // The tile leaves its neighbours with a click and a faint second touch.
  addClick(s, 0.002, 1.0, 1.0, random);
  addClick(s, 0.030, 0.28, 1.12, random);
  finish(s, 0.70);
  return s;
}

Samples collapseSound() {
  art::Random random(0xC011A95E);
  constexpr double length = 1.1;
  Samples s(std::size_t(length * kRate), 0.0);

  // The pile gives way with a low thud that slides down in pitch...
  double phase = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kRate;
    double hz = 95 - 45 * std::min(1.0, t / 0.4);
    phase += kTwoPi * hz / kRate;
    s[i] += 0.55 * std::exp(-t / 0.22) * std::min(1.0, t / 0.004) * std::sin(phase);
  }
  // ...a rumble of tiles sliding over each other (noise, low-passed twice)...
  double low1 = 0, low2 = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kRate;
    low1 += 0.06 * (random.signedUnit() - low1);
    low2 += 0.06 * (low1 - low2);
    double envelope = std::min(1.0, t / 0.03) * std::exp(-t / 0.45);
    s[i] += 2.2 * envelope * low2;
  }
  // ...and the clatter of the tiles landing, thick at first, then the last few stragglers.
  double at = 0.0;
  while (at < length - 0.1) {
    double density = 0.006 + 0.09 * (at / length) * (at / length);
    double gain = random.between(0.25, 1.0) * (1.0 - 0.6 * at / length);
    addClick(s, at, gain, random.between(0.72, 1.35), random);
    at += density * random.between(0.4, 1.6);
  }
  finish(s, 0.80);
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string out = outputFolder(argc, argv);
  writeWav(out + "/sentaku.wav", pickSound());
  writeWav(out + "/a.wav", collapseSound());
  return 0;
}
