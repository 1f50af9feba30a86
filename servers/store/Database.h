#pragma once

#include "QDCore/QDTypes.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace servers {

/// Makes the folder if it is missing, and lets only its owner into it. Throws
/// std::filesystem::filesystem_error.
void makePrivateFolder(const std::filesystem::path& folder);

/// An SQLite file, which only its owner may read, and so may only the owner read its journal. Every failure
/// throws std::runtime_error; so does a file that exists and holds nothing, which is left as it is.
class Database {
public:
    using Value = std::variant<std::nullptr_t, i64, std::string_view, ByteView>;
    using Values = std::initializer_list<Value>;

    /// A row of a result, valid while it is being visited.
    class Row {
    public:
        explicit Row(sqlite3_stmt* statement) : m_statement(statement) {}

        template <typename Integer>
        Integer number(int column) const {
            return static_cast<Integer>(integer(column));
        }
        std::string text(int column) const;
        ByteView blob(int column) const;

    private:
        i64 integer(int column) const;

        sqlite3_stmt* m_statement;
    };

    explicit Database(const std::string& file);

    /// Several statements without parameters.
    void runScript(const char* sql);

    /// One statement, with `values` bound to its parameters.
    void run(const char* sql, Values values, const std::function<void(const Row&)>& visit = {});

    /// The rows of a query, each turned into a value by `read`.
    template <typename Read>
    auto select(const char* sql, Values values, Read read) {
        std::vector<std::invoke_result_t<Read, const Row&>> results;
        run(sql, values, [&](const Row& row) { results.push_back(read(row)); });
        return results;
    }

    /// Returns the new row's id.
    i64 insert(const char* sql, Values values);

    /// Keeps all of the changes that `work` makes or, when it throws, none.
    void transaction(const std::function<void()>& work);

    /// From now on this connection never copies its write-ahead log into the file by itself, which would wait
    /// for the disk; `logPages` says how long the log has grown. Another connection copies it.
    void keepLog();
    /// After the last commit of this connection; any thread may ask.
    int logPages() const { return m_logPages; }

private:
    void check(int result) const;

    std::string m_file;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> m_handle;
    std::atomic<int> m_logPages = 0;
};

} // namespace servers
