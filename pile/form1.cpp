// The main window: its controls, where they stand, and which procedure each event runs.
#include "pile/form1.h"

#include <utility>

#include "platform/startup.h"
#include "platform/surface.h"

namespace {

constexpr int kClientWidth = 792;
constexpr int kClientHeight = 545;
constexpr int kScreenWidth = 793;  // the overlay screens and the board copy
constexpr int kScreenHeight = 545;

// One row of ranking labels on the ranking screen, rows 40 pixels apart.
template <std::size_t... Row>
Labels labelColumn(int x, int width, std::index_sequence<Row...>) {
  return {plat::Label(x, int(128 + 40 * Row), width, 25)...};
}
Labels labelColumn(int x, int width) {
  return labelColumn(x, width, std::make_index_sequence<10>());
}

}  // namespace

Form1::Form1(plat::App& theApp)
    : app(theApp),
      window(theApp, plat::WindowKind::Main, kClientWidth, kClientHeight),
      Picture1(0, 0, 351, 214, false),
      Picture17(0, 0, 214, 351, false),
      Picture6(0, 0, kScreenWidth, kScreenHeight, false),
      Picture7(680, 24, 73, 89),
      Picture8(680, 136, 73, 185),
      Picture9(672, 336, 91, 39),
      Picture10(672, 384, 91, 39),
      Picture11(672, 432, 91, 39),
      Picture12(672, 496, 91, 39),
      Picture13(848, 8, 91, 39, false),
      Picture14(0, 0, 48, 6, false),
      Picture16(0, 0, 451, 222, false),
      Picture15(864, 104, kScreenWidth, kScreenHeight),
      Picture2(984, 248, kScreenWidth, kScreenHeight),
      Picture5(488, 488, 91, 39),
      Picture3(208, 488, 91, 39),
      Label1(labelColumn(40, 33)),
      Label3(labelColumn(80, 113)),
      Label6(labelColumn(200, 41)),
      Label4(labelColumn(280, 89)),
      Label5(488, 402, 113, 25),
      Text1(608, 400, 129, 28),
      Timer1(100),
      Timer2(100) {
  placeControls();
  wireEvents();
}

void Form1::placeControls() {
  window.setCaption("蓮霧堂");
  window.setIcon(plat::picture("icon"));

  // Each picture is decoded when it is first needed, the board at once.
  Picture1.setPicture("tiles_upright");
  Picture17.setPicture("tiles_sideways");
  boardPicture = plat::picture("board");
  Picture14.setPicture("score_stick");
  Picture16.setPicture("banner");

  // The side panel's boxes and buttons, then the two overlay screens above them, the
  // rules screen topmost.
  for (plat::PictureBox* box : {&Picture7, &Picture8}) {
    box->setBackColor(plat::kBlack);
    window.add(*box);
  }
  const std::pair<plat::PictureBox*, const char*> buttons[] = {
      {&Picture9, "button_start"}, {&Picture10, "button_help"}, {&Picture11, "button_rank"},
      {&Picture12, "button_end"},  {&Picture5, "button_next"},  {&Picture3, "button_rules_end"},
  };
  for (const auto& [button, picture] : buttons) button->setPicture(picture);
  for (plat::PictureBox* button : {&Picture9, &Picture10, &Picture11, &Picture12}) {
    window.add(*button);
  }

  // The ranking screen's picture is drawn from its inside corner; its background never shows.
  Picture15.setBackColor(plat::rgb(0, 255, 255));
  Picture15.setPicture("ranking");
  static const char* const kPlaces[10] = {"１．", "２．", "３．", "４．", "５．",
                                          "６．", "７．", "８．", "９．", "10．"};
  for (int row = 0; row < 10; ++row) {
    Label1[row].setCaption(kPlaces[row]);
    Label6[row].setAlignment(plat::Align::Right);
    Label4[row].setAlignment(plat::Align::Right);
    for (Labels* column : {&Label1, &Label3, &Label6, &Label4}) Picture15.add((*column)[row]);
  }
  Label5.setCaption("YOUR NAME：");
  Label5.setAlignment(plat::Align::Right);
  Label5.setFontSize(14.25);
  Label5.setVisible(false);
  Text1.setFontSize(14.25);
  Text1.setVisible(false);
  Picture15.add(Label5);
  Picture15.add(Text1);
  window.add(Picture15);

  Picture2.setBackColor(plat::kBlack);
  Picture2.add(Picture5);
  Picture2.add(Picture3);
  window.add(Picture2);
}

void Form1::wireEvents() {
  plat::WindowClient& client = window.client();
  client.onMouseMove = [this](const plat::MouseArgs& a) {
    Form1_MouseMove(std::int16_t(a.button), std::int16_t(a.shift), a.x, a.y);
  };
  client.onMouseDown = [this](const plat::MouseArgs& a) {
    Form1_MouseDown(std::int16_t(a.button), std::int16_t(a.shift), a.x, a.y);
  };
  window.onClose = [this] { Form1_QueryUnload(); };

  // START shows its pressed look only where it acts; END takes its frame away on a
  // release off the button, like the others, so a cancelled END leaves no stale frame.
  // A release puts back only the face its own press framed, whatever the phase has become
  // meanwhile (a collapse may have restarted the game while START was held).
  Picture9.onMouseDown = [this](const plat::MouseArgs&) {
    if (jotai == taiki) pressLook(Picture9);
  };
  Picture9.onMouseUp = [this](const plat::MouseArgs&) { releaseLook(Picture9); };
  for (plat::PictureBox* button : {&Picture10, &Picture11, &Picture12, &Picture5, &Picture3}) {
    button->onMouseDown = [this, button](const plat::MouseArgs&) { pressLook(*button); };
    button->onMouseUp = [this, button](const plat::MouseArgs&) { releaseLook(*button); };
  }
  Picture9.onClick = [this] { Picture9_Click(); };
  Picture10.onClick = [this] { Picture10_Click(); };
  Picture11.onClick = [this] { Picture11_Click(); };
  Picture12.onClick = [this] { Picture12_Click(); };
  Picture5.onClick = [this] { Picture5_Click(); };
  Picture3.onClick = [this] { Picture3_Click(); };
  Picture15.onMouseDown = [this](const plat::MouseArgs& a) {
    Picture15_MouseDown(std::int16_t(a.button), std::int16_t(a.shift), a.x, a.y);
  };

  Timer1.onTimer = [this] { Timer1_Timer(); };
  Timer2.onTimer = [this] { Timer2_Timer(); };
}
