#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3_stmt;

namespace titleserver
{

// One use of a prepared statement that its connection keeps cached: values are bound by position (every
// outside value goes in as a bound parameter, never into the SQL text), rows are stepped through, and the
// statement is reset for the next use when this object goes away.
class SqlStatement
{
public:
    explicit SqlStatement(sqlite3_stmt* statement);
    SqlStatement(SqlStatement&& other) noexcept;
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;
    SqlStatement& operator=(SqlStatement&&) = delete;
    ~SqlStatement();

    // Binding, 1-based positions.
    SqlStatement& bind(int position, std::int64_t value);
    SqlStatement& bind(int position, int value) { return bind(position, static_cast<std::int64_t>(value)); }
    SqlStatement& bind(int position, std::string_view value);
    SqlStatement& bind(int position, const std::string& value)
    {
        return bind(position, std::string_view(value));
    }
    SqlStatement& bind(int position, const char* value) { return bind(position, std::string_view(value)); }
    SqlStatement& bindNull(int position);
    template <typename... Values> SqlStatement& bindAll(const Values&... values)
    {
        int position = 0;
        (bind(++position, values), ...);
        return *this;
    }

    // Stepping: true while a row is available; throws on an error.
    bool step();
    // Runs a statement that returns no rows.
    void run();

    // Columns of the current row, 0-based.
    std::int64_t integer(int column) const;
    std::string text(int column) const;
    bool isNull(int column) const;

private:
    sqlite3_stmt* statement_;
};

} // namespace titleserver
