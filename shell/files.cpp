// The ranking file and the unlock file.
#include <string>

#include "pile/form1.h"
#include "platform/files.h"
#include "shell/ranking_table.h"

namespace {
constexpr const char* kRankingFile = "deta\\score.ren";
constexpr const char* kUnlockFile = "deta\\ura.ren";
}  // namespace

// The ranking table from its file into the captions. A missing, short or garbled file
// gives the rows read before the fault and empty rows after them.
void Form1::lood() {
  plat::RecordReader in;
  bool readable = in.open(kRankingFile);
  for (idx = 0; idx <= 9; ++idx) {
    readable = readable && in.readText(namae[idx]) && in.readNumber(tensu[idx]) &&
               in.readText(hiduke[idx]);
    if (!readable) {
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
// all; when it cannot be written the game goes on with the table on the screen.
void Form1::writeRankingFile() {
  plat::RecordWriter out(kRankingFile);
  for (idx = 0; idx <= 9; ++idx) {
    namae[idx] = Label3[idx].caption();
    tensu[idx] = std::int16_t(ranking::leadingNumber(Label6[idx].caption()));
    hiduke[idx] = Label4[idx].caption();
    out.writeLine({namae[idx], int(tensu[idx]), hiduke[idx]});
  }
  out.commit();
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
    out.commit();
  }
}
