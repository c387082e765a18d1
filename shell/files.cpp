// The ranking file and the unlock file.
#include "platform/files.h"

#include <cstdio>
#include <string>

#include "pile/form1.h"
#include "shell/ranking_table.h"

namespace {
constexpr const char* kRankingFile = "deta\\score.ren";
constexpr const char* kUnlockFile = "deta\\ura.ren";
// Where a ranking file that could not be read whole is kept when the game writes over it.
constexpr const char* kRankingKept = "deta\\score.ren.bad";

// The game goes on without the file; the player learns what was not kept, and why.
void sayNotSaved(const char* what, const std::string& why) {
  std::fprintf(stderr, "蓮霧堂: %s was not saved: %s\n", what, why.c_str());
}
}  // namespace

// The ranking table from its file into the captions. A row that cannot be read is left
// empty and the rows after it are read on from the next line; rows that the file lacks
// are empty.
void Form1::lood() {
  plat::RecordReader in;
  in.open(kRankingFile);
  rankingReadWhole = !in.truncated();
  for (idx = 0; idx <= 9; ++idx) {
    in.beginRecord();
    const bool rowThere = !in.atEnd();
    const bool readable =
        in.readText(namae[idx]) && in.readNumber(tensu[idx]) && in.readText(hiduke[idx]);
    if (!readable) {
      if (rowThere) rankingReadWhole = false;
      in.skipRecord();
      namae[idx].clear();
      tensu[idx] = 0;
      hiduke[idx].clear();
    }
    Label3[idx].setCaption(namae[idx]);
    Label6[idx].setCaption(readable ? std::to_string(tensu[idx]) : "");
    Label4[idx].setCaption(hiduke[idx]);
  }
  idx = 0;
}

// The ten rows of the captions back into the file. The file is replaced whole or not at
// all; when it cannot be written the game goes on with the table on the screen. Over a
// file it could not read whole, the first write keeps the old one aside: what the player
// had there is never lost.
void Form1::writeRankingFile() {
  plat::RecordWriter out(kRankingFile);
  if (!rankingReadWhole) out.keepOldAs(kRankingKept);
  for (idx = 0; idx <= 9; ++idx) {
    namae[idx] = Label3[idx].caption();
    tensu[idx] = std::int16_t(ranking::leadingNumber(Label6[idx].caption()));
    hiduke[idx] = Label4[idx].caption();
    out.writeLine({namae[idx], int(tensu[idx]), hiduke[idx]});
  }
  if (out.commit()) {
    rankingReadWhole = true;
  } else {
    sayNotSaved("the ranking", out.error());
  }
  idx = 0;
}

// A missing or empty unlock file reads as locked.
void Form1::readUnlockFile() {
  plat::RecordReader in;
  uramark.clear();
  if (!in.open(kUnlockFile) || !in.readText(uramark)) uramark.clear();
}

void Form1::uraiki() {
  if (tokuten >= kUnlockScore && uramark != kUnlockMarker) {
    uramark = kUnlockMarker;
    plat::RecordWriter out(kUnlockFile);
    out.writeLine({uramark});
    if (!out.commit()) sayNotSaved("the unlock marker", out.error());
  }
}
