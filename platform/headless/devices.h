// The headless backend's windows, music and sound, shared by its source files.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/headless/headless.h"

namespace plat::headless {

struct HeadlessBackend::Host : WindowHost {
  Host(HeadlessBackend& backend, int id, const WindowSpec& spec);
  ~Host() override;

  int id() const override { return id_; }
  void show() override { shown = true; }
  void hide() override { shown = false; }
  void move(int nx, int ny) override {
    x = nx;
    y = ny;
  }
  void position(int& px, int& py) const override {
    px = x;
    py = y;
  }
  void frameExtents(int& left, int& top, int& right, int& bottom) const override;
  // The screen's picture takes the parts that changed, as a real screen does: a part
  // left out stays as it was.
  void present(const Surface& client, std::span<const Rect> changed) override {
    if (picture.width() != client.width() || picture.height() != client.height()) {
      picture = Surface(client.width(), client.height());
    }
    for (const Rect& r : changed) {
      bitBlt(picture, r.x, r.y, r.w, r.h, client, r.x, r.y, Rop::SrcCopy);
    }
    parts.assign(changed.begin(), changed.end());
    ++presents;
  }
  void setCaption(const std::string& utf8) override { spec.caption = utf8; }
  void startTextInput(int, int, int, int) override { textInput = true; }
  void stopTextInput() override { textInput = false; }

  HeadlessBackend* backend;  // null once the backend is gone
  int id_;
  WindowSpec spec;
  bool shown = false;
  int x, y;
  Surface picture;
  std::vector<Rect> parts;  // of the last present
  int presents = 0;
  bool textInput = false;
};

// A piece on the virtual clock: it sounds from its play until its length has passed.
struct HeadlessBackend::Music : MusicDevice {
  explicit Music(HeadlessBackend& b) : backend(b) {}
  bool open(const std::string& hostPath) override;
  void play(bool fromStart) override;
  void stop() override;
  void close() override;
  bool playing() override;
  std::int64_t reached() const;

  HeadlessBackend& backend;
  bool isOpen = false;
  std::string name;
  std::int64_t length = 0;
  bool started = false;
  std::int64_t startedAt = 0;
  std::int64_t position = 0;
};

struct HeadlessBackend::Sound : SoundDevice {
  explicit Sound(HeadlessBackend& b) : backend(b) {}
  bool play(const std::string& hostPath) override;

  HeadlessBackend& backend;
};

}  // namespace plat::headless
