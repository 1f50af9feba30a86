/*
 * Keeps players, rooms, hands and issued open ids in SQLite, and runs queued work on a thread of
 * its own. A method that queries the database for a caller holds a `Call`, whose lock lets threads
 * share the main connection. Work given to `later` waits in `m_jobs`, is run by `serveJobs`, and
 * moves to `m_finished` until some thread calls `deliver`, which runs its `done` there;
 * `m_jobsMutex` guards both queues. A second connection copies the write-ahead log, so that
 * writers need not.
 */
#include "servers/store/Store.h"

#include "QDCore/QDLog.h"
#include "QDCore/QDText.h"

#include <algorithm>
#include <iterator>

namespace servers {
namespace {

/// Leaves room in the nickname's field for the number that makes it unique.
constexpr std::size_t kMaxNicknameCharacters = 24;

/// The write-ahead log is copied into the file once it has grown this long, as SQLite does by itself.
constexpr int kLogPagesToCopy = 1000;
/// How often the store's thread looks at the log when no work comes.
constexpr auto kLogLook = std::chrono::seconds(1);

// Must agree with the test of the same name in Database.cpp. Such a database gets no copier, since
// a second connection would not in general see the same data.
bool isInMemory(const std::string& file) {
    return file.empty() || file == ":memory:" || file.starts_with("file:");
}

// Runs at each start, so a changed column here does not reach a table that already exists. UNIQUE
// lets any number of NULL accounts stand side by side, which is what guests have. Rows are read
// and inserted by position, so the order of columns matters to the readers and inserts below.
constexpr auto kSchema = R"(
    PRAGMA busy_timeout = 1000;
    PRAGMA journal_mode = WAL;
    PRAGMA synchronous = NORMAL; -- what is committed survives the process, without a wait for the disk
    PRAGMA foreign_keys = ON;
    CREATE TABLE IF NOT EXISTS players (
        id INTEGER PRIMARY KEY, account TEXT UNIQUE, nickname TEXT NOT NULL UNIQUE,
        gender INTEGER NOT NULL, avatar TEXT NOT NULL, cards INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS rooms (
        id INTEGER PRIMARY KEY, number INTEGER NOT NULL, kind INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS hands (
        id INTEGER PRIMARY KEY, room INTEGER NOT NULL REFERENCES rooms, inning INTEGER NOT NULL,
        played INTEGER NOT NULL, recording BLOB);
    CREATE TABLE IF NOT EXISTS scores (
        hand INTEGER NOT NULL REFERENCES hands, chair INTEGER NOT NULL,
        player INTEGER NOT NULL REFERENCES players, score INTEGER NOT NULL, agreed INTEGER NOT NULL,
        PRIMARY KEY (hand, chair));
    CREATE TABLE IF NOT EXISTS profiles (
        name TEXT PRIMARY KEY, secret TEXT NOT NULL, openid TEXT NOT NULL UNIQUE);
    CREATE INDEX IF NOT EXISTS hands_by_room ON hands (room);
    CREATE INDEX IF NOT EXISTS hands_by_time ON hands (played);
    CREATE INDEX IF NOT EXISTS scores_by_player ON scores (player);
)";

/// From the columns of `players`.
Player readPlayer(const Database::Row& row) {
    return {.userId = row.number<u32>(0),
            .account = row.text(1),
            .profile = {row.text(2), row.number<u8>(3), row.text(4)},
            .roomCards = row.number<u32>(5)};
}

/// From the columns of `players`, a score and the vote.
Standing readStanding(const Database::Row& row) {
    // The six columns of `players` take 0 to 5, so a query must put the score at 6 and the vote at
    // 7.
    return {readPlayer(row), row.number<i64>(6), row.number<bool>(7)};
}

Result readResult(const Database::Row& row) {
    // The lists of rooms and of hands share this order: id, room number, time, inning, and whether
    // a recording is missing.
    return {row.number<i64>(0), row.number<u32>(1), row.text(2), row.number<u16>(3), row.number<bool>(4)};
}

/// The two date modifiers that lead from today to the period's first day.
std::pair<std::string_view, std::string_view> stepsToStartOf(protocol::RankPeriod period) {
    switch (period) {
    case protocol::RankPeriod::Week:
        // "weekday 1" moves forward to a Monday, or stays on one. If Monday is the 13th, Wednesday
        // the 15th goes back to the 9th and on to the 13th; Sunday the 19th goes back to the 13th
        // and stays.
        return {"-6 days", "weekday 1"};
    case protocol::RankPeriod::Month:
        return {"+0 days", "start of month"};
    default:
        // Today needs no step, but the query has two places to fill, so both get one that changes
        // nothing.
        return {"+0 days", "+0 days"};
    }
}

} // namespace

Store::Store(const std::string& file, WallClock clock) : m_database(file), m_clock(std::move(clock)) {
    // Comes before the copier is opened, as it gives a new file its first bytes and a `Database`
    // refuses an empty one.
    m_database.runScript(kSchema);
    if (!isInMemory(file)) {
        m_database.keepLog();
        m_copier.emplace(file);
        m_copier->runScript("PRAGMA busy_timeout = 1000");
    }
    // Started last, because the thread uses the copier and the queues right away.
    m_thread = std::jthread([this](std::stop_token stop) { serveJobs(stop); });
}

// Times the calls of the one thread named through `tallyCallsOf`; for others `m_start` stays empty
// and the destructor counts nothing.
Store::Call::Call(Store& store)
    : m_store(store),
      m_start(std::this_thread::get_id() == store.m_tallied ? std::optional(std::chrono::steady_clock::now())
                                                            : std::nullopt),
      m_lock(store.m_mutex) {}

// Members are destroyed after this body, so the lock is still held while the tally changes.
Store::Call::~Call() {
    if (m_start) {
        ++m_store.m_tally.calls;
        m_store.m_tally.time +=
            std::chrono::duration<Seconds>(std::chrono::steady_clock::now() - *m_start).count();
    }
}

void Store::tallyCallsOf(std::thread::id thread) {
    m_tallied = thread;
}

Store::~Store() {
    // The thread first finishes the work still queued, then ends. Joining here keeps the members
    // alive for it. A `done` that has not been delivered by then is not called.
    m_thread.request_stop();
    m_jobsReady.notify_all();
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

void Store::later(std::function<void()> work, std::function<void(bool stored)> done) {
    // In this mode both callbacks run on the caller's thread before `later` returns, so a caller
    // must not count on `done` coming afterwards.
    if (m_inPlace) {
        bool stored = true;
        try {
            work();
        } catch (const std::runtime_error&) {
            stored = false;
        }
        if (done) {
            done(stored);
        }
        return;
    }
    {
        const std::scoped_lock lock(m_jobsMutex);
        m_jobs.push_back({std::move(work), std::move(done)});
    }
    // Notified outside the lock, so the woken thread need not wait for it again.
    m_jobsReady.notify_one();
}

void Store::onFinished(std::function<void()> wake) {
    // `serveJobs` calls the wake function under this same mutex. Once this returns, the former
    // function is therefore no longer running; and no wake function may call `later`, `deliver` or
    // this method.
    const std::scoped_lock lock(m_jobsMutex);
    m_wake = std::move(wake);
}

bool Store::deliver(std::size_t most) {
    std::vector<Job> finished;
    bool isAll = false;
    {
        const std::scoped_lock lock(m_jobsMutex);
        // With five finished jobs and `most` at 3, the first call runs three and returns false,
        // the next runs two and returns true.
        const auto end = m_finished.begin() + static_cast<std::ptrdiff_t>(std::min(most, m_finished.size()));
        finished.assign(std::make_move_iterator(m_finished.begin()), std::make_move_iterator(end));
        m_finished.erase(m_finished.begin(), end);
        isAll = m_finished.empty();
    }
    // Runs without the lock, since a `done` may itself hand in new work through `later`, which
    // takes it. Callbacks run in the order in which their work finished.
    for (Job& job : finished) {
        if (job.done) {
            job.done(job.stored);
        }
    }
    return isAll;
}

void Store::serveJobs(std::stop_token stop) {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_jobsMutex);
            // Wakes for a job, for a stop, or after a second without either, when the log gets a
            // look.
            m_jobsReady.wait_for(lock, stop, kLogLook, [this] { return !m_jobs.empty(); });
            if (m_jobs.empty()) {
                if (stop.stop_requested()) {
                    return; // only once the work handed in has been done
                }
                // Copying may wait for the disk, and holding the lock meanwhile would block every
                // caller of `later`.
                lock.unlock();
                copyLog();
                continue;
            }
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        // Work may fail with std::runtime_error and its kin; any other exception would leave the
        // thread's function and end the process.
        try {
            job.work();
            job.stored = true;
        } catch (const std::runtime_error&) {
            job.stored = false;
        }
        {
            const std::scoped_lock lock(m_jobsMutex);
            m_finished.push_back(std::move(job));
            if (m_wake) {
                m_wake();
            }
        }
        // Comes after the job is handed over, so its answer does not wait for the copy.
        copyLog();
    }
}

void Store::copyLog() {
    // Nothing is copied at 999 pages; at 1000 it is. The count comes from the main connection's
    // last commit, whichever thread made it.
    if (!m_copier || m_database.logPages() < kLogPagesToCopy) {
        return;
    }
    // Passive: it takes no lock from the connection that writes, so nobody waits while the disk syncs.
    try {
        m_copier->runScript("PRAGMA wal_checkpoint(PASSIVE)");
        m_copyFailed = false;
    } catch (const std::runtime_error& error) {
        // Logs the first of a run of failures; a success resets the flag, so a later failure is
        // logged again.
        if (!std::exchange(m_copyFailed, true)) {
            QDLog::error("cannot copy the write-ahead log into the database: {}", error.what());
        }
    }
}

Player Store::signIn(const std::string& account, Profile profile, u32 roomCards) {
    const Call call(*this);
    // In SQL nothing equals NULL, so the query finds no player for a guest and the insert below
    // makes a new one.
    const Database::Value key = account.empty() ? nullptr : Database::Value(account);
    // A known account keeps its stored nickname, picture and cards; the given profile and
    // `roomCards` are for new players.
    if (const auto known = findPlayer("SELECT * FROM players WHERE account = ?", key)) {
        return *known;
    }
    // The lock of `call` is held through the insert, so no other thread can take the name in
    // between.
    profile.nickname = unusedNickname(profile.nickname);
    const i64 id = m_database.insert("INSERT INTO players VALUES (NULL, ?, ?, ?, ?, ?)",
                                     {key, profile.nickname, profile.gender, profile.avatarUrl, roomCards});
    return {static_cast<u32>(id), account, std::move(profile), roomCards};
}

std::optional<std::string> Store::claimProfile(const Claim& claim) {
    const Call call(*this);
    std::optional<std::string> openId;
    // The lookup, the new profile and the renamed account stand or fall together. The early
    // returns inside leave by the normal way and commit, having changed nothing.
    m_database.transaction([&] {
        const auto known =
            m_database.select("SELECT secret, openid FROM profiles WHERE name = ?", {claim.name},
                              [](const Database::Row& row) { return std::pair(row.text(0), row.text(1)); });
        if (!known.empty()) {
            // A known name with another secret leaves `openId` empty, the same answer as for an
            // unknown name that may not be made.
            if (known.front().first == claim.secretDigest) {
                openId = known.front().second;
            }
            return;
        }
        if (!claim.mayMake) {
            return;
        }
        m_database.run("INSERT INTO profiles VALUES (?, ?, ?)",
                       {claim.name, claim.secretDigest, claim.openId});
        if (!claim.formerAccount.empty()) {
            // Moves the existing player to the new account, so the user id stays, and with it
            // cards and scores. If nobody has the former account, no row changes.
            m_database.run("UPDATE players SET account = ? WHERE account = ?",
                           {kPersonAccount + claim.openId, claim.formerAccount});
        }
        openId = claim.openId;
    });
    return openId;
}

bool Store::isIssued(const std::string& openId) {
    const Call call(*this);
    bool issued = false;
    m_database.run("SELECT 1 FROM profiles WHERE openid = ?", {openId},
                   [&](const Database::Row&) { issued = true; });
    return issued;
}

std::optional<Player> Store::player(u32 userId) {
    const Call call(*this);
    return findPlayer("SELECT * FROM players WHERE id = ?", userId);
}

i64 Store::addFirstHand(const RoomEntry& room, const HandEntry& hand) {
    const Call call(*this);
    i64 roomId = 0;
    // A room is stored and paid for together with its first hand, so a failure leaves neither a
    // paid room without a hand nor an unpaid one.
    m_database.transaction([&] {
        roomId = m_database.insert("INSERT INTO rooms VALUES (NULL, ?, ?)", {room.number, room.kind});
        // The balance stops at zero: 2 cards less a cost of 3 leave 0.
        m_database.run("UPDATE players SET cards = max(cards - ?, 0) WHERE id = ?",
                       {room.cost, room.ownerId});
        insertHand(roomId, hand);
    });
    // Reached after the commit, so a hand that failed to be stored is not counted.
    ++m_handsStored;
    return roomId;
}

void Store::addHand(i64 roomId, const HandEntry& hand) {
    const Call call(*this);
    m_database.transaction([&] { insertHand(roomId, hand); });
    ++m_handsStored;
}

std::vector<Result> Store::roomsOf(u32 userId, u16 kind, Page page) {
    const Call call(*this);
    // Counts the hands in which this player has a score. The last column is 1 as soon as one of
    // them has no recording. Newest rooms come first.
    auto rooms = m_database.select(R"(
        SELECT room, number, datetime(max(played), 'unixepoch', 'localtime'), max(inning),
               max(recording IS NULL)
        FROM scores JOIN hands ON hands.id = hand JOIN rooms ON rooms.id = room
        WHERE player = ? AND kind = ? GROUP BY room ORDER BY room DESC LIMIT ? OFFSET ?)",
                                   {userId, kind, page.size, page.offset}, readResult);
    for (Result& room : rooms) {
        // Adds up each chair over the room's hands, so scores of 5, -2 and 4 show as 7. The player
        // is taken from one row of the group, which relies on a chair keeping its player
        // throughout the room.
        room.seats = m_database.select(R"(
            SELECT players.*, sum(score), max(agreed)
            FROM hands JOIN scores ON hands.id = hand JOIN players ON players.id = player
            WHERE room = ? GROUP BY chair ORDER BY chair)",
                                       {room.id}, readStanding);
    }
    return rooms;
}

std::vector<Result> Store::handsOf(i64 roomId) {
    const Call call(*this);
    auto hands = m_database.select(R"(
        SELECT hands.id, number, datetime(played, 'unixepoch', 'localtime'), inning, recording IS NULL
        FROM hands JOIN rooms ON rooms.id = room WHERE room = ? ORDER BY hands.id)",
                                   {roomId}, readResult);
    for (Result& hand : hands) {
        // Here the score and the vote are those of the single hand, not totals.
        hand.seats = m_database.select(R"(
            SELECT players.*, score, agreed FROM scores JOIN players ON players.id = player
            WHERE hand = ? ORDER BY chair)",
                                       {hand.id}, readStanding);
    }
    return hands;
}

Bytes Store::recording(i64 handId) {
    const Call call(*this);
    Bytes recording;
    // Copied inside the visit, as the row's bytes do not outlast it. An unknown hand and one
    // without a recording both give an empty result.
    m_database.run("SELECT recording FROM hands WHERE id = ?", {handId}, [&](const Database::Row& row) {
        const ByteView bytes = row.blob(0);
        recording.assign(bytes.begin(), bytes.end());
    });
    return recording;
}

std::vector<Standing> Store::ranking(protocol::RankPeriod period, Page page) {
    const Call call(*this);
    const auto [firstStep, secondStep] = stepsToStartOf(period);
    // The clock's seconds become local time, step back to the period's first day and its midnight,
    // then return to UTC to compare with `played`. Hands without a recording do not count, and
    // equal totals are ordered by user id. FALSE fills the place of the vote.
    return m_database.select(R"(
        SELECT players.*, sum(score) AS total, FALSE
        FROM hands JOIN scores ON hands.id = hand JOIN players ON players.id = player
        WHERE recording IS NOT NULL
          AND played >= unixepoch(?, 'unixepoch', 'localtime', ?, ?, 'start of day', 'utc')
        GROUP BY player ORDER BY total DESC, player LIMIT ? OFFSET ?)",
                             {m_clock(), firstStep, secondStep, page.size, page.offset}, readStanding);
}

std::optional<Player> Store::findPlayer(const char* sql, Database::Value key) {
    // Makes no `Call`, so its caller must hold one. The query needs one parameter and the columns
    // of `players` in order.
    const auto players = m_database.select(sql, {key}, readPlayer);
    return players.empty() ? std::nullopt : std::optional(players.front());
}

std::string Store::unusedNickname(std::string_view wanted) {
    // Cut after decoding, so that no character is split in the middle of its bytes.
    const std::string stem = QDText::encode(QDText::decode(wanted).substr(0, kMaxNicknameCharacters));
    std::string nickname = stem;
    // Tries Li, then Li2, Li3 and so on, until no player has the name.
    for (int number = 2; findPlayer("SELECT * FROM players WHERE nickname = ?", nickname); ++number) {
        nickname = stem + std::to_string(number);
    }
    return nickname;
}

void Store::insertHand(i64 roomId, const HandEntry& hand) {
    // Stored as NULL rather than as an empty blob, because the rankings and lists test for NULL.
    const Database::Value recording = hand.recording.empty() ? nullptr : Database::Value(hand.recording);
    const i64 handId = m_database.insert("INSERT INTO hands VALUES (NULL, ?, ?, ?, ?)",
                                         {roomId, hand.inning, m_clock(), recording});
    // Chairs are numbered from 0 by the order of `seats`. The caller supplies the transaction that
    // keeps a hand and its scores together.
    i64 chair = 0;
    for (const HandEntry::Seat& seat : hand.seats) {
        m_database.run("INSERT INTO scores VALUES (?, ?, ?, ?, ?)",
                       {handId, chair++, seat.userId, seat.score, i64{seat.agreedToDissolve}});
    }
}

} // namespace servers
