/*
 * Hands rasterising jobs from the main thread to workers and keeps what they make until it is
 * taken. A job is an entry by texture id plus a place in the queue, tied by a ticket. Replacing or
 * dropping an entry leaves its queue place behind, and a worker that meets a stale ticket passes
 * it over. One mutex guards all of this and is released while a job runs.
 */
#include "engine/gfx/RasterWorkers.h"

#include <algorithm>

namespace engine {

RasterWorkers::RasterWorkers(int threads) {
    for (int index = 0; index < threads; ++index) {
        m_threads.emplace_back([this] { work(); });
    }
}

RasterWorkers::~RasterWorkers() {
    {
        const std::scoped_lock lock(m_mutex);
        // Set under the lock, or a worker between testing its condition and falling asleep would
        // miss the wake-up and never be joined.
        m_stopping = true;
    }
    m_wake.notify_all();
    for (std::thread& thread : m_threads) {
        thread.join();
    }
}

bool RasterWorkers::start(const Texture& texture, Vec2 resolution) {
    // Called before locking, as `isStarted` takes the same mutex, which is not recursive.
    if (isStarted(texture, resolution)) {
        return true;
    }
    Texture::Job job = texture.rasterizeLater(resolution);
    if (!job) {
        return false;
    }
    {
        const std::scoped_lock lock(m_mutex);
        const u64 ticket = ++m_lastTicket;
        // Restarting texture 7 at another resolution leaves (7, 1) and (7, 2) queued; the entry
        // now has ticket 2, so the first is skipped.
        m_entries.insert_or_assign(texture.id(), Entry{resolution, ticket, std::move(job), {}});
        m_queue.emplace_back(texture.id(), ticket);
    }
    m_wake.notify_one();
    return true;
}

bool RasterWorkers::isStarted(const Texture& texture, Vec2 resolution) const {
    const std::scoped_lock lock(m_mutex);
    const auto entry = m_entries.find(texture.id());
    return entry != m_entries.end() && entry->second.resolution == resolution;
}

std::optional<RasterWorkers::Result> RasterWorkers::take(const Texture& texture, Vec2 resolution) {
    const std::scoped_lock lock(m_mutex);
    const auto entry = m_entries.find(texture.id());
    if (entry == m_entries.end() || entry->second.resolution != resolution || !entry->second.result) {
        return std::nullopt;
    }
    std::optional<Result> result = std::move(entry->second.result);
    m_entries.erase(entry);
    return result;
}

void RasterWorkers::keepOnly(std::span<const u64> ids) {
    const std::scoped_lock lock(m_mutex);
    std::erase_if(m_entries,
                  [ids](const auto& entry) { return !std::ranges::binary_search(ids, entry.first); });
}

int RasterWorkers::pending() const {
    const std::scoped_lock lock(m_mutex);
    // Counts finished results as well as jobs that wait or run.
    return static_cast<int>(m_entries.size());
}

void RasterWorkers::awaitResult(std::chrono::steady_clock::time_point deadline) {
    std::unique_lock lock(m_mutex);
    // The flag remembers a job that finished before this call, which then returns at once. Several
    // finished jobs still make only one return, so look at every awaited texture afterwards.
    m_finished.wait_until(lock, deadline, [this] { return m_hasFinished; });
    m_hasFinished = false;
}

void RasterWorkers::work() {
    std::unique_lock lock(m_mutex);
    while (true) {
        m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        if (m_stopping) {
            return;
        }
        const auto [id, ticket] = m_queue.front();
        m_queue.pop_front();
        const auto entry = m_entries.find(id);
        if (entry == m_entries.end() || entry->second.ticket != ticket) {
            continue;
        }
        // Moved out, as the main thread may erase or replace the entry once the lock is released.
        const Texture::Job job = std::move(entry->second.job);
        lock.unlock();
        Result result{job()};
        // Worked out here to spare the main thread a pass over every pixel.
        result.isOpaque =
            std::ranges::all_of(result.image.pixels(), [](Color pixel) { return pixel.a == 255; });
        lock.lock();
        // The texture may have gone, or wanted another resolution, meanwhile.
        if (const auto still = m_entries.find(id);
            still != m_entries.end() && still->second.ticket == ticket) {
            still->second.result = std::move(result);
            m_hasFinished = true;
            m_finished.notify_all();
        }
    }
}

} // namespace engine
