#pragma once

// SQLite itself, reached through the library the Qt driver loads, so that a
// benchmark can set the program's time beside SQLite's own time for the same
// statement; and the statistics the benchmarks print.
#include <dlfcn.h>

#include <algorithm>
#include <type_traits>
#include <vector>

namespace bench {

struct sqlite3;
struct sqlite3_stmt;

struct Sqlite {
    int (*open_v2)(const char *, sqlite3 **, int, const char *) = nullptr;
    int (*close)(sqlite3 *) = nullptr;
    int (*exec)(sqlite3 *, const char *, void *, void *, char **) = nullptr;
    int (*prepare_v2)(sqlite3 *, const char *, int, sqlite3_stmt **, const char **) = nullptr;
    int (*bind_text)(sqlite3_stmt *, int, const char *, int, void (*)(void *)) = nullptr;
    int (*step)(sqlite3_stmt *) = nullptr;
    int (*reset)(sqlite3_stmt *) = nullptr;
    int (*finalize)(sqlite3_stmt *) = nullptr;
    int (*column_count)(sqlite3_stmt *) = nullptr;
    const unsigned char *(*column_text)(sqlite3_stmt *, int) = nullptr;
    const char *(*errmsg)(sqlite3 *) = nullptr;
    int (*busy_timeout)(sqlite3 *, int) = nullptr;
    int (*changes)(sqlite3 *) = nullptr;

    static constexpr int OK = 0, ROW = 100, DONE = 101;
    static constexpr int OPEN_READWRITE = 0x2;

    bool muat()
    {
        void *h = dlopen("libsqlite3.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!h)
            return false;
        auto ambil = [h](auto &f, const char *nama) {
            f = reinterpret_cast<std::remove_reference_t<decltype(f)>>(dlsym(h, nama));
            return f != nullptr;
        };
        return ambil(open_v2, "sqlite3_open_v2") && ambil(close, "sqlite3_close") && ambil(exec, "sqlite3_exec")
               && ambil(prepare_v2, "sqlite3_prepare_v2") && ambil(bind_text, "sqlite3_bind_text")
               && ambil(step, "sqlite3_step") && ambil(reset, "sqlite3_reset") && ambil(finalize, "sqlite3_finalize")
               && ambil(column_count, "sqlite3_column_count") && ambil(column_text, "sqlite3_column_text")
               && ambil(errmsg, "sqlite3_errmsg") && ambil(busy_timeout, "sqlite3_busy_timeout")
               && ambil(changes, "sqlite3_changes");
    }
};

inline Sqlite S;
// SQLITE_TRANSIENT: SQLite copies a bound text at once.
inline void (*const kTransient)(void *) = reinterpret_cast<void (*)(void *)>(-1);

inline double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The value below which the share p of the values lies (p = 1: the maximum).
inline double persentil(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

} // namespace bench
