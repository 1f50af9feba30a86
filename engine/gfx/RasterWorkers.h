#pragma once

#include "engine/gfx/Texture.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <span>
#include <thread>
#include <unordered_map>

namespace engine {

/// Rasterises textures on threads of its own, so that a picture is decoded while the main thread goes on
/// drawing frames. It is used from one thread, the main one; only the jobs run on its workers, and what they
/// made waits until it is taken.
class RasterWorkers {
public:
    struct Result {
        Image image;
        bool isOpaque = false;
    };

    explicit RasterWorkers(int threads);
    /// Waits for the jobs under way; those not begun are dropped.
    ~RasterWorkers();
    RasterWorkers(const RasterWorkers&) = delete;
    RasterWorkers& operator=(const RasterWorkers&) = delete;

    /// Rasterises `texture` at `resolution`, after the jobs started before, unless that is under way or done.
    /// A job for another resolution of it is dropped. False when the texture has no job that another thread
    /// can run.
    bool start(const Texture& texture, Vec2 resolution);

    /// Whether a job for that texture at that resolution was started and not yet taken.
    bool isStarted(const Texture& texture, Vec2 resolution) const;

    /// What the job of that texture at that resolution made, once it is done; given only once.
    std::optional<Result> take(const Texture& texture, Vec2 resolution);

    /// Drops the jobs and results of all textures but those of `ids`, which is sorted: of those that are no
    /// longer drawn, or gone.
    void keepOnly(std::span<const u64> ids);

    /// Jobs started and not yet taken.
    int pending() const;

    /// Returns once a job has finished since it last returned, or at `deadline`.
    void awaitResult(std::chrono::steady_clock::time_point deadline);

private:
    struct Entry {
        Vec2 resolution;
        u64 ticket = 0;   ///< Tells a job from the one that replaced it.
        Texture::Job job; ///< Empty once a worker has it.
        std::optional<Result> result;
    };

    void work();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_finished;
    bool m_hasFinished = false;               ///< Since `awaitResult` last returned.
    std::unordered_map<u64, Entry> m_entries; ///< By the texture's id.
    std::deque<std::pair<u64, u64>> m_queue;  ///< Ids and tickets, in the order started.
    u64 m_lastTicket = 0;
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};

} // namespace engine
