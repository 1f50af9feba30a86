/*
 * Measures what a frame of the lobby and of a table costs, beside windows that are only cleared
 * and presented, at two window sizes. Each benchmark resets the peak of the process's memory
 * before it builds its screen, runs a fixed number of frames, and reports memory at the end. The
 * lobby and the table also feed the outcome of each frame to Costs, which turns the engine's
 * figures into averages over the frames run. The plain windows bypass the engine's drawing and
 * call the renderer directly.
 */
#include "bench/Drawing.h"
#include "bench/LateTable.h"
#include "bench/LeastPicture.h"
#include "bench/Lobby.h"
#include "engine/scene/Stage.h"
#include "protocol/Settings.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

/// Ten seconds at the game's rate: ten ticks of a clock, ten blinks of the status bar's colon.
constexpr int kFrames = 600;

engine::Size pixelsOf(const benchmark::State& state) {
    return {static_cast<float>(state.range(0)), static_cast<float>(state.range(1))};
}

/// The process's VmRSS and VmHWM, in MB.
std::pair<double, double> memory() {
    std::ifstream status("/proc/self/status");
    std::pair<double, double> sizes;
    for (std::string line; std::getline(status, line);) {
        std::istringstream fields(line);
        std::string key;
        double kilobytes = 0;
        // A line such as "VmRSS: 20480 kB" gives the key with its colon and 20480, hence 20 MB.
        // Lines with other keys are passed over.
        fields >> key >> kilobytes;
        if (key == "VmRSS:") {
            sizes.first = kilobytes / 1024;
        } else if (key == "VmHWM:") {
            sizes.second = kilobytes / 1024;
        }
    }
    return sizes;
}

/// From now on VmHWM counts from the present size.
void resetPeak() {
    // The benchmarks share one process, so without this a small window measured after a large one
    // would report the larger peak.
    std::ofstream("/proc/self/clear_refs") << "5";
}

void reportMemory(benchmark::State& state) {
    const auto [held, peak] = memory();
    state.counters["MB"] = held;
    state.counters["peakMB"] = peak;
}

/// What the engine drew, over the frames run.
class Costs {
public:
    explicit Costs(engine::Size pixels) : m_windowArea(pixels.width * pixels.height) {}

    void add(bool drawn) {
        // Frames that drew nothing count too, so they lower the averages.
        ++m_frames;
        if (drawn) {
            const engine::FrameCost& cost = engine::instance().lastFrame();
            ++m_drawn;
            m_rasterized += cost.rasterized;
            // In a window of 800 by 450, a redrawn area of 180,000 pixels adds 0.5.
            m_redrawn += cost.redrawn.area() / m_windowArea;
        }
    }

    void report(benchmark::State& state) const {
        const auto perFrame = [this](double total) { return total / std::max(m_frames, 1); };
        state.counters["drawn"] = perFrame(m_drawn);
        state.counters["rasterised"] = perFrame(m_rasterized);
        state.counters["redrawn"] = perFrame(m_redrawn);
        constexpr double kBytesToThePixel = 4;
        // Taken from the last frame alone, not averaged: 360,000 pixels held come to about 1.37
        // MB.
        state.counters["texturesMB"] =
            kBytesToThePixel * static_cast<double>(engine::instance().lastFrame().heldPixels) / (1024 * 1024);
    }

private:
    float m_windowArea;
    int m_frames = 0;
    int m_drawn = 0;
    int m_rasterized = 0;
    double m_redrawn = 0; ///< In windows.
};

/// The yardstick: a window of the same size, cleared and presented whole in every frame; with the least
/// picture, that of the memory of a screen that shows any.
void bareWindow(benchmark::State& state, bool withPicture) {
    resetPeak();
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    engine::Engine engine(
        {.resourceFolder = protocol::resourceFolder(), .writableFolder = folder, .headless = true});
    engine.openWindow({.pixels = pixelsOf(state)});
    engine.present();
    SDL_Renderer* const window = bench::renderer();
    if (!window) {
        return state.SkipWithError("there is no OpenGL renderer");
    }
    // Declared after the engine, so that it is destroyed before it.
    const auto picture = withPicture ? std::make_unique<bench::LeastPicture>(window) : nullptr;
    for (auto _ : state) {
        SDL_RenderClear(window);
        if (picture) {
            picture->draw();
        }
        SDL_RenderPresent(window);
        bench::awaitDrawing();
    }
    reportMemory(state);
}

void bare(benchmark::State& state) {
    bareWindow(state, false);
}

void bareWithPicture(benchmark::State& state) {
    bareWindow(state, true);
}

void lobby(benchmark::State& state, bool withNotice) {
    resetPeak();
    bench::Lobby lobby(pixelsOf(state), withNotice);
    Costs costs(pixelsOf(state));
    for (auto _ : state) {
        costs.add(lobby.frame());
        bench::awaitDrawing();
    }
    costs.report(state);
    reportMemory(state);
}

void lobbyAtRest(benchmark::State& state) {
    lobby(state, false);
}

void lobbyWithNotice(benchmark::State& state) {
    lobby(state, true);
}

/// Nothing moves but the clock and the status bar's colon, which has blinked once already.
void tableWithClock(benchmark::State& state) {
    constexpr int kFirstBlink = 90;
    // Whole division: 690 frames give 11, and 5 more make 16 seconds, so the clock outlasts the
    // 11.5 seconds that the frames take.
    constexpr u32 kClockSeconds = (kFirstBlink + kFrames) / 60 + 5;
    resetPeak();
    bench::LateTable table(pixelsOf(state));
    table.startClock(kClockSeconds);
    // These frames run before Costs exists and so stay out of its averages.
    for (int frame = 0; frame < kFirstBlink; ++frame) {
        table.frame();
    }
    Costs costs(pixelsOf(state));
    for (auto _ : state) {
        costs.add(table.frame());
        bench::awaitDrawing();
    }
    costs.report(state);
    reportMemory(state);
}

void screens(benchmark::internal::Benchmark* benchmark) {
    // The count of frames is fixed because the table's clock is set for just that many. Process
    // time includes the work of other threads, which the calling thread's time would miss.
    benchmark->Args({800, 450})->Args({1920, 1080})->Iterations(kFrames)->MeasureProcessCPUTime();
    benchmark->Unit(benchmark::kMicrosecond);
}

BENCHMARK(bare)->Name("Screen/Bare")->Apply(screens);
BENCHMARK(bareWithPicture)->Name("Screen/BarePicture")->Apply(screens);
BENCHMARK(lobbyAtRest)->Name("Screen/Lobby")->Apply(screens);
BENCHMARK(lobbyWithNotice)->Name("Screen/Notice")->Apply(screens);
BENCHMARK(tableWithClock)->Name("Screen/Table")->Apply(screens);

} // namespace
