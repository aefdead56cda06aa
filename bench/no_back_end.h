#pragma once
// A console back end that shows nothing and answers every key with Enter: the benchmarks
// time the screen model, not a terminal.

#include <benchmark/benchmark.h>

#include "common/console/console.h"

namespace korvo::bench {

class NoBackEnd final : public ConsoleBackEnd {
 public:
  void Show(const Screen& screen) override { benchmark::DoNotOptimize(&screen); }
  Key ReadKey() override { return Key{Key::Enter, 0}; }
  void Beep() override {}
  bool TakeBreak() override { return false; }
  void DiscardKeys() override {}
};

}  // namespace korvo::bench
