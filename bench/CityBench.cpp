/*
 * Times the city search by the letter "s" in an application whose home is a fresh temporary
 * folder, its log discarded, then removes that folder.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "platform/foundation/Application.h"
#include "store/ITSelectCityDBManager.h"

// The city picker searches by one typed letter on the main thread at every keystroke.
static void BM_CitySearchByInitial(benchmark::State& state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "itbench-XXXXXX").string();
  // mkdtemp fills in the XXXXXX in place, making a new folder each run.
  std::filesystem::path home = ::mkdtemp(pattern.data());
  {
    plat::Application::Options options;
    options.home = home / "app";
    options.logSink = [](std::string_view) {};
    plat::Application app(std::move(options));
    if (ITSelectCityDBManager::singleCityWithKeyword("s").empty()) state.SkipWithError("no city database");
    for (auto _ : state) benchmark::DoNotOptimize(ITSelectCityDBManager::singleCityWithKeyword("s"));
  }
  // Runs only after the inner block has destroyed the application.
  std::filesystem::remove_all(home);
}
BENCHMARK(BM_CitySearchByInitial);
