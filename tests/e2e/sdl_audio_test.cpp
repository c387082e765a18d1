// The real backend's music and sounds, on SDL's dummy sound device (and on its disk one,
// which writes what it plays to a file): the piece's status on the clock with and without
// a device, one synthesizer loaded once for every piece, a sound cutting the one before, a
// device open only while something sounds, and one line on standard error for each cause
// of silence.
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_output.h"
#include "platform/sdl/sdl_synth.h"

namespace {

using plat::sdl::AudioOutput;
using plat::sdl::SdlBackend;
namespace fs = std::filesystem;

// No display and no sound card needed: SDL's dummy drivers, whatever the machine has.
const bool dummyDrivers = [] {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  unsetenv("SDL_SOUNDFONTS");
  return true;
}();

// Environment variables set for one test, as they were again after it.
class ScopedEnv {
 public:
  explicit ScopedEnv(const std::vector<std::pair<std::string, std::string>>& vars) {
    for (const auto& [name, value] : vars) {
      const char* old = std::getenv(name.c_str());
      saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
      setenv(name.c_str(), value.c_str(), 1);
    }
  }
  ~ScopedEnv() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// A folder of its own for each test's files.
class TempFolder {
 public:
  TempFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    path_ =
        fs::temp_directory_path() / ("sdl_audio_test." + name + "." + std::to_string(::getpid()));
    fs::create_directories(path_);
  }
  ~TempFolder() { fs::remove_all(path_); }
  std::string file(const std::string& name, const std::string& bytes) const {
    std::string p = path(name);
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
  }
  std::string path(const std::string& name) const { return (path_ / name).string(); }

 private:
  fs::path path_;
};

// A Standard MIDI File of one note lasting `ms` milliseconds (a tick is a millisecond), or
// of as long a rest.
std::string pieceOf(int ms, bool note = true) {
  std::string track;
  auto bytes = [&track](std::initializer_list<int> list) {
    for (int b : list) track += char(b);
  };
  bytes({0x00, 0xFF, 0x51, 0x03, 0x07, 0x53, 0x00});  // 480000 us a quarter note
  bytes({0x00, 0x90, 60, note ? 100 : 0});
  std::string delta;
  for (int v = ms, first = 1; first || v; v >>= 7, first = 0) {
    delta.insert(delta.begin(), char((v & 0x7F) | (first ? 0 : 0x80)));
  }
  track += delta;
  bytes({0x80, 60, 0});
  bytes({0x00, 0xFF, 0x2F, 0x00});
  std::string file = "MThd";
  for (int b : {0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0}) file += char(b);  // 480 ticks a quarter
  file += "MTrk";
  for (int shift : {24, 16, 8, 0}) file += char((track.size() >> shift) & 0xFF);
  return file + track;
}

// A mono 16-bit WAV file of these samples.
std::string wavOf(const std::vector<std::int16_t>& samples, std::uint32_t rate) {
  auto le = [](std::uint32_t v, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += char((v >> (8 * i)) & 0xFF);
    return s;
  };
  std::uint32_t data = std::uint32_t(samples.size() * 2);
  std::string w = "RIFF" + le(36 + data, 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) +
                  le(rate, 4) + le(rate * 2, 4) + le(2, 2) + le(16, 2) + "data" + le(data, 4);
  w.append(reinterpret_cast<const char*>(samples.data()), data);
  return w;
}

// A tenth of a second of a square wave.
std::string shortWav() {
  std::vector<std::int16_t> samples(2205);
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = (i / 50) % 2 ? 8000 : -8000;
  return wavOf(samples, 22050);
}

// Waits until the condition holds, at most `seconds`; whether it came to hold.
bool waitUntil(const std::function<bool()>& done, int seconds = 10) {
  for (int i = 0; i < seconds * 100; ++i) {
    if (done()) return true;
    SDL_Delay(10);
  }
  return done();
}

int threadsNow() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("Threads:")) return std::stoi(line.substr(8));
  }
  return 0;
}

// What SDL's disk driver wrote: 16-bit stereo samples.
std::vector<std::int16_t> samplesIn(const std::string& rawFile) {
  std::ifstream in(rawFile, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::int16_t> samples(bytes.size() / 2);
  std::copy_n(bytes.data(), samples.size() * 2, reinterpret_cast<char*>(samples.data()));
  return samples;
}

int peak(const std::vector<std::int16_t>& samples) {
  int most = 0;
  for (std::int16_t s : samples) most = std::max(most, std::abs(int(s)));
  return most;
}

// The lines the program wrote on standard error (SDL adds lines of its own about its disk
// driver).
std::vector<std::string> oursIn(const std::string& text) {
  const std::string ours = std::string(program_invocation_short_name) + ": ";
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with(ours)) lines.push_back(line);
  }
  return lines;
}

plat::WindowSpec windowOf(plat::WindowKind kind) {
  plat::WindowSpec spec;
  spec.kind = kind;
  spec.clientWidth = 40;
  spec.clientHeight = 30;
  return spec;
}

// --- The music piece on the clock, with a sound device and without

class SdlMusicTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (GetParam()) {
      backend_ = std::make_unique<SdlBackend>();
      ASSERT_TRUE(backend_->audioAvailable());
      music_ = &backend_->music();
    } else {
      silent_ = std::make_unique<plat::sdl::SdlMusic>(none_);
      music_ = silent_.get();
    }
  }
  plat::MusicDevice& music() { return *music_; }
  TempFolder folder_;

 private:
  std::unique_ptr<SdlBackend> backend_;
  AudioOutput none_{false, {}};
  std::unique_ptr<plat::sdl::SdlMusic> silent_;
  plat::MusicDevice* music_ = nullptr;
};

TEST_P(SdlMusicTest, PlaysUntilThePieceEnds) {
  ASSERT_TRUE(music().open(folder_.file("short.mid", pieceOf(250))));
  EXPECT_FALSE(music().playing());  // opened, not yet played
  music().play(false);
  EXPECT_TRUE(music().playing());
  SDL_Delay(350);
  EXPECT_FALSE(music().playing());
  // At its end a plain play has nothing left to play; from the beginning it plays again.
  music().play(false);
  EXPECT_FALSE(music().playing());
  music().play(true);
  EXPECT_TRUE(music().playing());
}

TEST_P(SdlMusicTest, StopKeepsThePositionReached) {
  ASSERT_TRUE(music().open(folder_.file("piece.mid", pieceOf(1000))));
  music().play(true);
  SDL_Delay(200);
  music().stop();
  EXPECT_FALSE(music().playing());
  SDL_Delay(1200);  // longer than the piece: a stopped piece does not move on
  music().play(false);
  EXPECT_TRUE(music().playing());
  SDL_Delay(900);  // more than the 800 ms that were left
  EXPECT_FALSE(music().playing());
}

TEST_P(SdlMusicTest, AFailedOpenChangesNothing) {
  ASSERT_TRUE(music().open(folder_.file("piece.mid", pieceOf(5000))));
  music().play(true);
  EXPECT_FALSE(music().open(folder_.file("missing/none.mid", "")));
  EXPECT_FALSE(music().open(folder_.file("text.mid", "not a piece of music")));
  EXPECT_TRUE(music().playing());
}

TEST_P(SdlMusicTest, CloseLeavesNothingToPlay) {
  ASSERT_TRUE(music().open(folder_.file("piece.mid", pieceOf(5000))));
  music().play(true);
  music().close();
  EXPECT_FALSE(music().playing());
  music().play(true);
  EXPECT_FALSE(music().playing());
}

INSTANTIATE_TEST_SUITE_P(SoundDevice, SdlMusicTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Present" : "Absent"; });

// --- Sounds

TEST(SdlSound, PlaysAFileThatIsThereAndNoOther) {
  TempFolder folder;
  SdlBackend backend;
  ASSERT_TRUE(backend.audioAvailable());
  std::string wav = folder.file("sentaku.wav", shortWav());
  EXPECT_TRUE(backend.sound().play(wav));
  EXPECT_TRUE(backend.sound().play(wav));  // again at once: it cuts the first
  EXPECT_FALSE(backend.sound().play(folder.file("missing/a.wav", "")));
  EXPECT_FALSE(backend.sound().play(folder.file("a.wav", "RIFF garbage")));
}

TEST(SdlSound, WithoutASoundDeviceNothingPlays) {
  TempFolder folder;
  AudioOutput none(false, {});
  plat::sdl::SdlSound sound(none);
  EXPECT_FALSE(sound.play(folder.file("sentaku.wav", shortWav())));
}

TEST(SdlSound, ANewSoundCutsTheOnePlaying) {
  TempFolder folder;
  std::string raw = folder.path("out.raw");
  const std::vector<std::int16_t> first(5 * 44100, 4000), second(44100 / 5, -3000);
  {
    ScopedEnv env({{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", raw}});
    SdlBackend backend;
    ASSERT_TRUE(backend.sound().play(folder.file("first.wav", wavOf(first, 44100))));
    // The second comes once the first has been heard.
    ASSERT_TRUE(waitUntil([&] {
      std::vector<std::int16_t> heard = samplesIn(raw);
      return std::find(heard.begin(), heard.end(), std::int16_t(4000)) != heard.end();
    }));
    ASSERT_TRUE(backend.sound().play(folder.file("second.wav", wavOf(second, 44100))));
    ASSERT_TRUE(waitUntil([&] { return !backend.audioOutput().deviceOpen(); }));
  }
  // Silence or the first sound, then the whole second one (both channels), then silence:
  // the first never comes back, and the two are never heard together.
  std::vector<std::int16_t> out = samplesIn(raw);
  auto cut = std::find(out.begin(), out.end(), std::int16_t(-3000));
  ASSERT_NE(cut, out.end());
  EXPECT_TRUE(std::all_of(out.begin(), cut, [](std::int16_t s) { return s == 0 || s == 4000; }));
  EXPECT_GT(std::count(out.begin(), cut, std::int16_t(4000)), 0);
  ASSERT_GE(out.end() - cut, std::ptrdiff_t(second.size() * 2));
  auto after = cut + std::ptrdiff_t(second.size() * 2);
  EXPECT_TRUE(std::all_of(cut, after, [](std::int16_t s) { return s == -3000; }));
  EXPECT_TRUE(std::all_of(after, out.end(), [](std::int16_t s) { return s == 0; }));
}

// --- What stays silent is said once

TEST(AudioNotices, OneLineOnStandardErrorForEachCause) {
  struct Case {
    std::string name;
    std::vector<std::pair<std::string, std::string>> env;  // "@" stands for the test's folder
    std::function<void(SdlBackend&, const TempFolder&)> act;
    std::vector<std::string> said;  // what each line tells, in order
  };
  auto pieceTwice = [](SdlBackend& b, const TempFolder& f) {
    for (int i = 0; i < 2; ++i) {
      ASSERT_TRUE(b.music().open(f.file("piece.mid", pieceOf(3000))));
      b.music().play(true);
      EXPECT_TRUE(b.music().playing());  // the game goes on, on the clock
      b.music().close();
    }
  };
  const Case cases[] = {
      {"no sound device",
       {{"SDL_AUDIODRIVER", "none"}},
       [&](SdlBackend& b, const TempFolder& f) {
         std::string wav = f.file("a.wav", shortWav());
         EXPECT_TRUE(b.sound().play(wav));  // not yet known
         ASSERT_TRUE(waitUntil([&] { return !b.audioAvailable(); }));
         EXPECT_FALSE(b.sound().play(wav));
         pieceTwice(b, f);
       },
       {"no sound device"}},
      {"a sound device that does not open",
       {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", "@/no/such/folder/out.raw"}},
       [](SdlBackend& b, const TempFolder& f) {
         std::string wav = f.file("a.wav", shortWav());
         EXPECT_TRUE(b.sound().play(wav));
         ASSERT_TRUE(waitUntil([&] { return !b.audioAvailable(); }));
         EXPECT_FALSE(b.sound().play(wav));
       },
       {"no sound device"}},
      {"no soundfont",
       {{"SDL_SOUNDFONTS", "@/none.sf2"}},
       [&](SdlBackend& b, const TempFolder& f) {
         pieceTwice(b, f);
         ASSERT_TRUE(
             waitUntil([&] { return b.audioOutput().synth() == AudioOutput::Synth::Failed; }));
         EXPECT_TRUE(b.sound().play(f.file("a.wav", shortWav())));  // sounds still play
       },
       {"soundfont"}},
      {"missing and unreadable files",
       {},
       [](SdlBackend& b, const TempFolder& f) {
         for (int i = 0; i < 2; ++i) {
           EXPECT_FALSE(b.music().open(f.path("play.mid")));
           EXPECT_FALSE(b.sound().play(f.path("sentaku.wav")));
           EXPECT_FALSE(b.music().open(f.file("rank.mid", "not a piece of music")));
         }
       },
       {"play.mid", "sentaku.wav", "rank.mid"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    std::vector<std::pair<std::string, std::string>> env;
    for (auto [name, value] : c.env) {
      if (value.starts_with("@")) value = folder.path(value.substr(2));
      env.emplace_back(name, value);
    }
    ScopedEnv scoped(env);
    ::testing::internal::CaptureStderr();
    {
      SdlBackend backend;
      c.act(backend, folder);
    }
    std::vector<std::string> lines = oursIn(::testing::internal::GetCapturedStderr());
    ASSERT_EQ(lines.size(), c.said.size()) << ::testing::PrintToString(lines);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_NE(lines[i].find(c.said[i]), std::string::npos) << lines[i];
    }
  }
}

// --- The device and the synthesizer

TEST(AudioDevice, TheSoundFontLoadsOnceTheMainWindowIsShownAndNothingSoundsYet) {
  const int before = threadsNow();
  SdlBackend backend;
  AudioOutput& output = backend.audioOutput();
  auto splash = backend.createWindow(windowOf(plat::WindowKind::Splash));
  splash->show();
  auto main = backend.createWindow(windowOf(plat::WindowKind::Main));
  EXPECT_EQ(output.synth(), AudioOutput::Synth::NotLoaded);
  main->show();
  ASSERT_TRUE(waitUntil([&] { return output.synth() == AudioOutput::Synth::Loaded; }));
  // At rest: no device, so no audio thread waking; only the output's own thread waits.
  EXPECT_FALSE(output.deviceOpen());
  EXPECT_LE(threadsNow(), before + 1);
}

TEST(AudioDevice, IsOpenOnlyWhileSomethingSounds) {
  TempFolder folder;
  SdlBackend backend;
  AudioOutput& output = backend.audioOutput();
  auto opens = [&] { return waitUntil([&] { return output.deviceOpen(); }); };
  auto closes = [&] { return waitUntil([&] { return !output.deviceOpen(); }); };

  // Played at once, before the soundfont has loaded: it sounds once it has.
  ASSERT_TRUE(backend.music().open(folder.file("piece.mid", pieceOf(5000))));
  EXPECT_FALSE(output.deviceOpen());
  backend.music().play(true);
  EXPECT_TRUE(opens());
  backend.music().stop();
  EXPECT_TRUE(closes());
  backend.music().play(false);
  EXPECT_TRUE(opens());
  backend.music().close();
  EXPECT_TRUE(closes());

  // A piece left to play to its end closes it once its last note has died away.
  ASSERT_TRUE(backend.music().open(folder.file("short.mid", pieceOf(1500))));
  backend.music().play(true);
  EXPECT_TRUE(opens());
  EXPECT_TRUE(closes());
  backend.music().close();

  // A sound keeps it open for as long as it plays.
  EXPECT_TRUE(backend.sound().play(
      folder.file("long.wav", wavOf(std::vector<std::int16_t>(2 * 44100, 500), 44100))));
  EXPECT_TRUE(opens());
  EXPECT_TRUE(closes());
}

TEST(AudioDevice, OneSynthesizerLoadedOnceServesEveryPieceOnThreeThreadsAtMost) {
  TempFolder folder;
  std::vector<std::string> fonts = plat::sdl::findSoundFonts();
  ASSERT_FALSE(fonts.empty()) << "no soundfont on this machine";
  std::string font = folder.path("font.sf2");
  fs::copy_file(fonts.front(), font);
  std::string raw = folder.path("out.raw");
  ScopedEnv env(
      {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", raw}, {"SDL_SOUNDFONTS", font}});
  // The test's own thread stands for the game's; the output may add two (its own and
  // SDL's audio thread), and FluidSynth none that stay.
  const int before = threadsNow();
  int most = 0;
  auto watch = [&](int ms) {
    for (int i = 0; i < ms / 10; ++i) {
      most = std::max(most, threadsNow());
      SDL_Delay(10);
    }
  };
  ::testing::internal::CaptureStderr();
  {
    SdlBackend backend;
    AudioOutput& output = backend.audioOutput();
    // A rest first, so that whatever sounds comes from the pieces after it.
    ASSERT_TRUE(backend.music().open(folder.file("rest.mid", pieceOf(5000, false))));
    backend.music().play(true);
    ASSERT_TRUE(waitUntil([&] {
      most = std::max(most, threadsNow());
      return output.synth() == AudioOutput::Synth::Loaded && output.deviceOpen();
    }));
    // Read once: the pieces after it do without the file.
    fs::remove(font);
    for (const char* name : {"one.mid", "two.mid", "three.mid"}) {
      backend.music().stop();
      backend.music().close();
      ASSERT_TRUE(backend.music().open(folder.file(name, pieceOf(400))));
      backend.music().play(true);
      watch(600);
    }
    backend.music().close();
    EXPECT_TRUE(waitUntil([&] { return !output.deviceOpen(); }));
  }
  EXPECT_EQ(oursIn(::testing::internal::GetCapturedStderr()), std::vector<std::string>{});
  EXPECT_LE(most, before + 2);
  EXPECT_GT(peak(samplesIn(raw)), 1000);
}

}  // namespace
