// What a press on either pile, a click that changes nothing and a tick of play cost, from
// the input event to the picture presented, on the headless backend (real pixels, no
// screen).
#include <benchmark/benchmark.h>

#include <memory>

#include "pile/first_pile.h"
#include "pile/form1.h"
#include "platform/app.h"
#include "platform/headless/headless.h"
#include "second/second_pile.h"

namespace {

struct Game {
  plat::headless::HeadlessBackend* hb;
  std::unique_ptr<plat::App> app;
  std::unique_ptr<Form1> form;

  // With no unlock file where it runs, the mode question is not asked and the game chosen
  // before the start-up stays.
  explicit Game(std::int16_t uramode = 0) {
    auto backend = std::make_unique<plat::headless::HeadlessBackend>();
    hb = backend.get();
    app = std::make_unique<plat::App>(std::move(backend));
    form = std::make_unique<Form1>(*app);
    form->uramode = uramode;
    form->Form1_Load();
    form->window.show();
    form->Picture9_Click();
  }
};

// A first pick on a cap tile, then a press on its now empty place (which does nothing but
// is dispatched all the same), alternating with a fresh cap tile each round.
void BM_PickOnThePile(benchmark::State& state) {
  Game g;
  int cell = 0;
  for (auto _ : state) {
    g.form->hai[cell] = 5;
    g.form->ikkaime = 0;
    const auto p = first_pile::placeOf(cell);
    g.hb->click(g.form->window, p.x + 19, p.y + 26);
    g.app->doEvents();
    cell = (cell + 1) % 12;
  }
}
BENCHMARK(BM_PickOnThePile)->Unit(benchmark::kMicrosecond);

// The same on the second pile, over the cells of its top row and the four uprights below
// it on the left, which carry nothing: the press also ends with the board copied again.
void BM_PickOnTheSecondPile(benchmark::State& state) {
  Game g(1);
  int cell = 0;
  for (auto _ : state) {
    g.form->hai[cell] = 5;
    g.form->ikkaime = 0;
    const auto& p = second_pile::placeOf(cell);
    g.hb->click(g.form->window, p.x + p.w / 2, p.y + p.h / 2);
    g.app->doEvents();
    cell = (cell + 1) % 7;
  }
}
BENCHMARK(BM_PickOnTheSecondPile)->Unit(benchmark::kMicrosecond);

// A click on the board beside the pile during play: dispatched, and nothing to show.
void BM_NullClick(benchmark::State& state) {
  Game g;
  for (auto _ : state) {
    g.hb->click(g.form->window, 4, 4);
    g.app->doEvents();
  }
}
BENCHMARK(BM_NullClick)->Unit(benchmark::kMicrosecond);

// A tick of play through the loop: the countdown draws the score box, the music loop asks
// whether the piece still plays, and the window shows what changed.
void BM_Tick(benchmark::State& state) {
  Game g;
  for (auto _ : state) {
    g.form->tokuten = 1500;
    g.app->runFor(100);
  }
}
BENCHMARK(BM_Tick)->Unit(benchmark::kMicrosecond);

// The score box's drawing alone, the least a tick can cost.
void BM_ScoreBoxDrawing(benchmark::State& state) {
  Game g;
  for (auto _ : state) {
    g.form->tokuten = 1500;
    g.form->Timer1_Timer();
  }
}
BENCHMARK(BM_ScoreBoxDrawing)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
