/*
 * A worker thread opens the font and fills a map of decoded pictures; picture() joins it before
 * touching the map, then hands each entry out once, so a second request for a name decodes it
 * afresh.
 */
#include "platform/startup.h"

#include <map>
#include <thread>
#include <utility>

#include "platform/text.h"

namespace plat {

namespace {

struct Preparing {
  std::thread thread;
  std::map<std::string, Surface, std::less<>> pictures;  // written by the thread alone
};

Preparing& preparing() {
  static Preparing p;
  return p;
}

}  // namespace

void startPreparing(std::vector<std::string> pictures) {
  Preparing& p = preparing();
  if (p.thread.joinable()) return;
  p.thread = std::thread([&p, names = std::move(pictures)] {
    fontOpens();
    for (const std::string& name : names) p.pictures[name] = loadPicture(name);
  });
}

void finishPreparing() {
  Preparing& p = preparing();
  // fontOpens() leads here from the worker itself, which must not join itself.
  if (p.thread.joinable() && p.thread.get_id() != std::this_thread::get_id()) p.thread.join();
}

Surface picture(std::string_view name) {
  finishPreparing();
  Preparing& p = preparing();
  auto it = p.pictures.find(name);
  if (it == p.pictures.end()) return loadPicture(name);
  Surface ready = std::move(it->second);
  p.pictures.erase(it);
  return ready;
}

}  // namespace plat
