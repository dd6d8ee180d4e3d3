// Costs of the audio players and the localisation layer on the paths the game takes each frame
// or each screen: an effect asked for, a label translated, the language map parsed at start.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/headless/harness.h"
#include "platform/localization.h"
#include "platform/log.h"
#include "platform/templates.h"
#include "services/the_sound.h"

namespace {

eng::HarnessOptions Opts() {
  eng::HarnessOptions o;
  o.assetsRoot = KEL_TEST_ASSETS;
  return o;
}

void BM_PlaySoundInGame(benchmark::State& st) {
  eng::Log::SetEcho(false);
  eng::Harness h(Opts());
  h.OpenScene("Boot");
  eng::Audio::SetDevice(nullptr);  // the silent device: the cost of the game's side alone
  int v = 0;
  for (auto _ : st) {
    TheSound::Instance->PlaySoundInGame(static_cast<TheSound::SOUND_IN_GAME>(v));
    v = (v + 1) % 39;
  }
}
BENCHMARK(BM_PlaySoundInGame);

void BM_ParseLanguageMap(benchmark::State& st) {
  eng::Harness h(Opts());
  std::string text;
  eng::Resources::ReadText("Localization/LanguageMap", ".txt", text);
  for (auto _ : st) {
    eng::LanguageMap m;
    m.Parse(text, "LanguageMap.txt");
    benchmark::DoNotOptimize(m.size());
  }
  st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * text.size()));
}
BENCHMARK(BM_ParseLanguageMap);

void BM_Translate(benchmark::State& st) {
  eng::Harness h(Opts());
  eng::Localization::Reset();
  eng::Localization::LoadMap("Localization/LanguageMap");
  eng::Localization::SetCurrentLanguage(eng::Language::Vietnamese);
  for (auto _ : st) benchmark::DoNotOptimize(eng::Localization::Translate("title_level_selection"));
  eng::Localization::Reset();
}
BENCHMARK(BM_Translate);

}  // namespace
