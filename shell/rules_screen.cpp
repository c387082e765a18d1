// The rules screen: HELP opens it at page 1, NEXT turns the pages, its END closes it and
// returns to the phase it was opened from.
#include <cstdint>
#include <optional>
#include <span>

#include "pile/form1.h"
#include "pile/sheets.h"

namespace {

// The tile kinds the pages show.
constexpr std::int16_t kCharacters1 = 0;
constexpr std::int16_t kCharacters2 = 1;
constexpr std::int16_t kCharacters3 = 2;
constexpr std::int16_t kCircles1 = 9;  // the flower
constexpr std::int16_t kCircles2 = 10;
constexpr std::int16_t kBamboo4 = 21;
constexpr std::int16_t kEast = 27;  // the first of the seven honours

// One item of a page. A text without a colour of its own prints in the colour in force.
struct Item {
  enum Kind { Text, Tile, ExamplePile, Honours } kind;
  int x, y;
  double points = 0;
  std::optional<plat::Pixel> colour;
  const char* text = "";
  std::int16_t tile = 0;
};

constexpr Item text(int x, int y, double points, const char* line) {
  return {Item::Text, x, y, points, std::nullopt, line};
}
constexpr Item text(int x, int y, double points, plat::Pixel colour, const char* line) {
  return {Item::Text, x, y, points, colour, line};
}
constexpr Item tile(int x, int y, std::int16_t kind) {
  return {Item::Tile, x, y, 0, std::nullopt, "", kind};
}
// The six tiles of the small example pile, its upper row at y.
constexpr Item examplePile(int y) {
  return {Item::ExamplePile, 100, y, 0, std::nullopt, "", 0};
}
// The seven honours side by side from (x, y).
constexpr Item honours(int x, int y) {
  return {Item::Honours, x, y, 0, std::nullopt, "", 0};
}

// The upper row stands on the lower one, which is shifted 19 pixels to the right: taking
// characters 1 leaves circles 2 on circles 1, taking bamboo 4 leaves characters 2 on nothing.
struct PileTile {
  int dx, dy;
  std::int16_t kind;
};
constexpr PileTile kExamplePile[] = {
    {0, 0, kCharacters2}, {39, 0, kCharacters3}, {78, 0, kCircles2},
    {19, 52, kBamboo4},   {58, 52, kCircles1},   {97, 52, kCharacters1},
};

// The picking rules, and the example pile that stands.
constexpr Item kPage1[] = {
    text(210, 30, 24, plat::kWhite, "「蓮霧堂」ルール説明"),
    text(10, 100, 12, "「蓮霧堂」は同じ種類の牌を２枚指定して消していく麻雀牌パズルです。"),
    text(10, 120, 12, "牌を指定するにはルールがあります。"),
    text(10, 165, 12,
         "１．先ず１枚の牌を左クリックで選択し、それと同じ種類の牌を左クリックすることで牌を"
         "取っていきます。"),
    text(10, 190, 12, "２．牌の山は下方向に向かって「重力」が働いています。"),
    text(10, 215, 12, "３．なおかつ、各々の牌は微妙にバランスをとっています。"),
    text(10, 240, 12,
         "４．したがって、取り方によっては牌はバランスを崩し､山が崩れてームオーバーになって"
         "しまいます。"),
    examplePile(300),
    // One sentence in which the tiles stand for their names.
    text(300, 300, 12, plat::kYellow, "左の場合、"),
    tile(380, 300, kCharacters1),
    text(430, 300, 12, "を取っても"),
    tile(520, 300, kCircles1),
    text(570, 300, 12, "が"),
    tile(595, 300, kCircles2),
    text(643, 300, 12, "を支えるため、"),
    text(300, 360, 12, "山は崩れることはありません。"),
};

// The example pile that falls, and rules 5 to 7.
constexpr Item kPage2[] = {
    examplePile(50),
    text(300, 50, 12, plat::kYellow, "しかし"),
    tile(360, 50, kBamboo4),
    text(407, 50, 12, "を取ってしまうと"),
    tile(540, 50, kCharacters2),
    text(587, 50, 12, "を支える牌がなくなるため、"),
    text(300, 110, 12, "山は崩れてしまいます。"),
    text(10, 200, 12, plat::kWhite,
         "５．２枚目の牌を指定する時に１枚目と違う種類の牌を指定してもゲームオーバーです｡ "),
    text(10, 225, 12, "    １枚目に取った牌は画面右上のウィンドウに表示されます｡ "),
    text(10, 250, 12,
         "６．キャンセルは一切ききません。したがって、瞬時の状況判断と適確なマウスさばきが"
         "必要です。"),
    text(10, 275, 12, "７．すべての牌を取り除くとクリアです。"),
};

// The points.
constexpr Item kPage3[] = {
    text(3, 10, 18, plat::kWhite, "［得点について］"),
    text(15, 60, 12, "１．プレイヤーはゲームスタート時に２０００点持っています。"),
    text(15, 85, 12, "２．得点は刻一刻と減っています。得点が０になった時点でゲームオーバーです。"),
    text(15, 110, 12, "３．牌を取り除いていくと２枚目の牌を取ったときに得点が加算されます。"),
    text(15, 135, 12, "    得点は以下のとおり。"),
    tile(50, 180, kCircles1),
    text(100, 190, 20, "80点"),
    honours(50, 250),
    text(335, 260, 20, "50点"),
    text(50, 330, 20, "その他の牌  10点"),
};

// Closing words, in the white the points page left.
constexpr Item kPage4[] = {
    text(10, 50, 20, "以上でルール説明は終わりです。"),
    text(10, 90, 20, "最初はなかなかクリアできませんが、根気よくやっていれば"),
    text(10, 130, 20, "コツがつかめてクリアへの道筋が見えてくるはずです。"),
    text(160, 300, 30, "それでは健闘を祈ります！"),
};

constexpr std::span<const Item> kPages[] = {kPage1, kPage2, kPage3, kPage4};

void copyTile(Form1& f, int x, int y, std::int16_t kind) {
  const sheets::Cell source = sheets::upright(kind).value_or(sheets::kUprightEmpty);
  plat::bitBlt(f.Picture2.surface(), x, y, 39, 52, f.Picture1.surface(), source.x, source.y,
               plat::Rop::SrcCopy);
}

void draw(Form1& f, const Item& item) {
  switch (item.kind) {
    case Item::Text:
      f.Picture2.currentX = item.x;
      f.Picture2.currentY = item.y;
      f.Picture2.fontSize = item.points;
      if (item.colour) f.Picture2.foreColor = *item.colour;
      f.Picture2.print(item.text);
      break;
    case Item::Tile:
      copyTile(f, item.x, item.y, item.tile);
      break;
    case Item::ExamplePile:
      for (const PileTile& t : kExamplePile) copyTile(f, item.x + t.dx, item.y + t.dy, t.kind);
      break;
    case Item::Honours:
      for (f.idx = 0; f.idx <= 6; ++f.idx) {
        copyTile(f, item.x + 39 * f.idx, item.y, std::int16_t(kEast + f.idx));
      }
      f.idx = 0;
      break;
  }
}

}  // namespace

void Form1::Picture10_Click() {
  Picture2.setLeft(0);
  Picture2.setTop(0);
  if (jotai == taiki) {
    startPiece("help.mid");
    jotai = setsumei;
    peji = 1;
    herupu();
  } else if (jotai == purei) {
    switchPiece("help.mid", false);
    jotai = setsumeichu;
    peji = 1;
    Timer1.setEnabled(false);
    herupu();
  }
  // In any other phase the screen only comes over the window with what it last held: during
  // a clear's pause, over the ranking screen that follows.
}

void Form1::Picture5_Click() {
  peji = std::int16_t(peji + 1);
  herupu();
}

void Form1::Picture3_Click() {
  Picture2.setLeft(858);
  if (jotai == setsumei) {
    silence();
    jotai = taiki;
    peji = 0;
    Picture5.setVisible(true);
    Picture3.setLeft(208);
  } else if (jotai == setsumeichu) {
    switchPiece("play.mid", false);  // from its beginning
    jotai = purei;
    peji = 0;
    if (uramode == 0) Timer1.setEnabled(true);  // on from the score HELP stopped at
    Picture5.setVisible(true);
    Picture3.setLeft(208);
  }
}

void Form1::herupu() {
  Picture2.setBackColor(plat::kBlack);
  if (peji >= 1 && peji <= 4) {
    if (peji == 4) {
      Picture5.setVisible(false);
      Picture3.setLeft(360);
    }
    for (const Item& item : kPages[peji - 1]) draw(*this, item);
  }
  Picture2.refresh();
}
