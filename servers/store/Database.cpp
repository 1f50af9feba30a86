/*
 * Wraps one SQLite connection and turns its error codes into exceptions through `check`. The
 * constructor looks at the file and narrows its mode before SQLite opens it. `run` prepares, binds
 * and steps one statement, handing each row to a visitor; `insert` builds on it, and `transaction`
 * puts a group of such calls between a begin and a commit.
 */
#include "servers/store/Database.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

namespace servers {
namespace {

// Visits a `Value` and returns SQLite's result code. SQLITE_STATIC means that texts and blobs are
// not copied, so they must outlive the statement; `run` finalizes it before its caller's values
// go.
struct Binder {
    sqlite3_stmt* statement;
    int index;

    int operator()(std::nullptr_t) const { return sqlite3_bind_null(statement, index); }
    int operator()(i64 number) const { return sqlite3_bind_int64(statement, index, number); }
    int operator()(std::string_view text) const {
        return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    int operator()(ByteView bytes) const {
        return sqlite3_bind_blob64(statement, index, bytes.data(), bytes.size(), SQLITE_STATIC);
    }
};

constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;

// The file checks below skip these names, as they need not be paths of plain files.
bool isInMemory(const std::string& file) {
    return file.empty() || file == ":memory:" || file.starts_with("file:");
}

/// SQLite would take a file of no bytes for a new database, and whatever emptied it for the loss of every
/// player and record. A database never has no bytes once made: its first statement writes its header.
void refuseIfEmptied(const std::string& file) {
    std::error_code error;
    if (isInMemory(file) || std::filesystem::file_size(file, error) != 0 || error) {
        return;
    }
    // `error` must be checked too: for a missing log `file_size` returns the largest value, which
    // is above 0.
    if (std::filesystem::file_size(file + "-wal", error) > 0 && !error) {
        return;
    }
    throw std::runtime_error(fmt::format(
        "{} is empty, so the players and records that it held are gone; it is left as it is. Put back a copy "
        "of it, or delete it to start again with no players",
        file));
}

/// SQLite gives the journal and the shared memory the mode of the database, when it makes them.
void keepPrivate(const std::string& file) {
    if (isInMemory(file)) {
        return;
    }
    // Creating the file here, before SQLite does, gives it the narrow mode from its first moment.
    if (const int descriptor = ::open(file.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, kOwnerOnly);
        descriptor >= 0) {
        ::close(descriptor);
    }
    // Files from an earlier run may have a wider mode. Those that do not exist make chmod fail,
    // which is ignored.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        ::chmod((file + suffix).c_str(), kOwnerOnly);
    }
}

} // namespace

void makePrivateFolder(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    // Replaces the mode of a folder that already existed as well; parents made along the way keep
    // their default one.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
}

i64 Database::Row::integer(int column) const {
    return sqlite3_column_int64(m_statement, column);
}

std::string Database::Row::text(int column) const {
    // Goes through the blob to keep zero bytes inside the text. A NULL, such as a guest's account,
    // comes out empty.
    const ByteView bytes = blob(column);
    return {bytes.begin(), bytes.end()};
}

ByteView Database::Row::blob(int column) const {
    // The pointer is fetched before the length, the order SQLite asks for, since fetching may
    // convert the value. The view ends with the next step of the statement.
    const void* data = sqlite3_column_blob(m_statement, column);
    return viewBytes(data, static_cast<std::size_t>(sqlite3_column_bytes(m_statement, column)));
}

Database::Database(const std::string& file) : m_file(file), m_handle(nullptr, sqlite3_close) {
    // Must precede `keepPrivate`, which creates a missing file with no bytes; the other way round,
    // every new database would be refused.
    refuseIfEmptied(file);
    keepPrivate(file);
    sqlite3* handle = nullptr;
    const int result = sqlite3_open(file.c_str(), &handle);
    // SQLite usually hands out a handle even when opening fails. Owning it before the check gets
    // it closed, and lets `check` read the message from it.
    m_handle.reset(handle);
    check(result);
}

void Database::runScript(const char* sql) {
    check(sqlite3_exec(m_handle.get(), sql, nullptr, nullptr, nullptr));
}

void Database::run(const char* sql, Values values, const std::function<void(const Row&)>& visit) {
    sqlite3_stmt* statement = nullptr;
    check(sqlite3_prepare_v2(m_handle.get(), sql, -1, &statement, nullptr));
    // Finalizes the statement also when a binding, a step or `visit` throws.
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> owner(statement, sqlite3_finalize);

    int index = 0;
    for (const Value& value : values) {
        // SQLite counts parameters from 1, hence the increment before use.
        check(std::visit(Binder{statement, ++index}, value));
    }
    int result = SQLITE_OK;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
        // A statement that yields rows needs a visitor, as calling an empty std::function throws
        // std::bad_function_call.
        visit(Row(statement));
    }
    check(result);
}

i64 Database::insert(const char* sql, Values values) {
    run(sql, values);
    // The id belongs to the connection's latest insert, so no other thread may insert on it in
    // between.
    return sqlite3_last_insert_rowid(m_handle.get());
}

void Database::transaction(const std::function<void()>& work) {
    // Takes the write lock at once, so a busy database shows before `work` has begun. SQLite
    // refuses a begin inside a transaction, so these cannot nest.
    runScript("BEGIN IMMEDIATE");
    try {
        work();
        runScript("COMMIT");
    } catch (...) {
        // Bypasses `check`, which could throw in turn and hide the first error; SQLite may already
        // have rolled back by itself.
        sqlite3_exec(m_handle.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void Database::keepLog() {
    // SQLite's automatic copying is itself such a hook, so setting this one replaces it. It runs
    // after each commit with the number of pages in the log.
    sqlite3_wal_hook(
        m_handle.get(),
        [](void* pages, sqlite3*, const char*, int count) {
            static_cast<std::atomic<int>*>(pages)->store(count);
            return SQLITE_OK;
        },
        &m_logPages);
}

void Database::check(int result) const {
    if (result != SQLITE_OK && result != SQLITE_DONE) {
        throw std::runtime_error(fmt::format("{}: {}", m_file, sqlite3_errmsg(m_handle.get())));
    }
}

} // namespace servers
