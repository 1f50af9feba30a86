#pragma once

#include "protocol/Web.h"
#include "servers/store/Database.h"
#include "servers/store/Player.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>

namespace servers {

/// Seconds since the epoch. It is called from any thread.
using WallClock = std::function<i64()>;

/// A finished hand, or the vote that ended a room.
struct HandEntry {
    struct Seat {
        u32 userId = 0;
        i32 score = 0;
        bool agreedToDissolve = false;
    };

    u16 inning = 0;
    std::vector<Seat> seats; ///< By chair.
    Bytes recording;         ///< Empty for a vote.
};

/// A room enters the store with its first finished hand, and is paid for then.
struct RoomEntry {
    u32 number = 0;
    u16 kind = 0;
    u32 ownerId = 0;
    u16 cost = 0;
};

struct Standing {
    Player player;
    i64 score = 0;
    bool agreedToDissolve = false;
};

/// A room with its totals, or one of its hands.
struct Result {
    i64 id = 0;
    u32 roomNumber = 0;
    std::string time; ///< Local, as it is shown.
    u16 inning = 0;
    bool dissolved = false;
    std::vector<Standing> seats; ///< By chair.
};

struct Page {
    i64 offset = 0;
    i64 size = 0;
};

/// Everything that outlasts the servers: players, rooms, hands and recordings. Any thread may use it. Every
/// operation is all or nothing, and throws std::runtime_error when the file fails.
class Store {
public:
    Store(const std::string& file, WallClock clock);
    /// Does the work handed in `later` first.
    ~Store();

    /// The player of that account, made from `profile` at the first sign-in. With an empty account it is a
    /// new guest. A nickname that is taken gets a number, because recordings tell the players apart by name.
    Player signIn(const std::string& account, Profile profile, u32 roomCards);
    std::optional<Player> player(u32 userId);

    /// A sign-in of a local profile, by its name and the digest of its secret.
    struct Claim {
        std::string name;
        std::string secretDigest;
        std::string openId;        ///< For the profile, if it is new.
        std::string formerAccount; ///< That a new profile takes over, if it exists.
        bool mayMake = true;       ///< Whether a free name makes a profile, or is refused.
    };

    /// The open id of the named profile, unless the secret is wrong. The first claim of a name takes it, if
    /// it may make one.
    std::optional<std::string> claimProfile(const Claim& claim);

    /// Whether the open id belongs to a profile.
    bool isIssued(const std::string& openId);

    /// Returns the id under which the room's further hands are added.
    i64 addFirstHand(const RoomEntry& room, const HandEntry& hand);
    void addHand(i64 roomId, const HandEntry& hand);

    /// The newest first.
    std::vector<Result> roomsOf(u32 userId, u16 kind, Page page);
    std::vector<Result> handsOf(i64 roomId);

    /// Empty when there is none.
    Bytes recording(i64 handId);

    /// The best first, over the present day, week (from Monday) or month.
    std::vector<Standing> ranking(protocol::RankPeriod period, Page page);

    /// Does `work` on the store's own thread, after the work handed in before it, so that the thread that
    /// hands it in never waits for the disk; the store's thread also copies the write-ahead log into the
    /// file. `done` hears whether the work was stored, from `deliver`.
    void later(std::function<void()> work, std::function<void(bool stored)> done);

    /// Calls `done` for the work that has been finished since, on the thread that calls it: the one that
    /// hands work in. With `most`, for no more than that, in the order the work was finished; says whether
    /// it has called them all.
    bool deliver(std::size_t most = SIZE_MAX);

    /// Called on the store's thread when work has been finished, so that the thread that delivers wakes.
    void onFinished(std::function<void()> wake);

    /// From now on work is done at once in place, and so is its `done`: for a test that steps the clock by
    /// hand and must see what is stored when the clock says.
    void workInPlace(bool inPlace = true) { m_inPlace = inPlace; }

    /// The calls made on one thread, and the time that they took there, waits for the store included.
    struct Tally {
        u64 calls = 0;
        Seconds time = 0;
    };

    /// From now on the calls that `thread` makes are tallied: the rooms', which should leave the disk to
    /// `later`.
    void tallyCallsOf(std::thread::id thread);
    /// On the tallied thread.
    Tally tally() const { return m_tally; }
    /// The hands and votes stored so far. Any thread may ask.
    u64 handsStored() const { return m_handsStored; }

private:
    /// Holds the store for one call, and tallies its time if it is made on the tallied thread.
    class Call {
    public:
        explicit Call(Store& store);
        ~Call();
        Call(const Call&) = delete;
        Call& operator=(const Call&) = delete;

    private:
        Store& m_store;
        std::optional<std::chrono::steady_clock::time_point> m_start;
        std::scoped_lock<std::mutex> m_lock;
    };

    struct Job {
        std::function<void()> work;
        std::function<void(bool)> done;
        bool stored = false;
    };

    void serveJobs(std::stop_token stop);
    void copyLog();

    std::optional<Player> findPlayer(const char* sql, Database::Value key);
    std::string unusedNickname(std::string_view wanted);
    void insertHand(i64 roomId, const HandEntry& hand);

    std::mutex m_mutex;
    std::atomic<std::thread::id> m_tallied;
    Tally m_tally;
    std::atomic<u64> m_handsStored = 0;
    Database m_database;
    WallClock m_clock;
    std::optional<Database> m_copier; ///< Of the write-ahead log, on the store's thread; none in memory.
    bool m_copyFailed = false;

    std::function<void()> m_wake;
    bool m_inPlace = false;
    std::mutex m_jobsMutex;
    std::condition_variable_any m_jobsReady;
    std::deque<Job> m_jobs;
    std::deque<Job> m_finished;
    std::jthread m_thread; ///< Last, so that it stops first.
};

} // namespace servers
