#include "engine/UserDefault.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/Clock.h"

namespace mc {

namespace {

const char* kSchema = "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, value INTEGER NOT NULL)";

bool pathExists(const std::string& p) {
    struct stat st;
    return ::lstat(p.c_str(), &st) == 0;
}

bool isRegularFile(const std::string& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// mkdir -p of the folder that holds path; failures show up when SQLite opens the file.
void makeParentDirs(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0) return;
    std::string dir = path.substr(0, slash);
    for (size_t i = 1; i <= dir.size(); ++i) {
        if (i == dir.size() || dir[i] == '/') ::mkdir(dir.substr(0, i).c_str(), 0755);
    }
}

// How long a store held by another process is waited on before this session gives up on it.
const int kBusyTimeoutMs = 5000;

bool isBusy(int rc) {
    rc &= 0xff;
    return rc == SQLITE_BUSY || rc == SQLITE_LOCKED;
}

// Set by exec and pragmaAnswers when SQLite answered "busy" or "locked" rather than failing.
bool sawBusy = false;

bool exec(sqlite3* db, const char* sql) {
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (isBusy(rc)) sawBusy = true;
    return rc == SQLITE_OK;
}

// True when the single-row answer of a pragma equals expected (case-insensitive).
bool pragmaAnswers(sqlite3* db, const char* sql, const char* expected) {
    sqlite3_stmt* st = nullptr;
    bool ok = false;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(st, 0);
            ok = text && sqlite3_stricmp(reinterpret_cast<const char*>(text), expected) == 0;
        }
    }
    if (isBusy(rc)) sawBusy = true;
    sqlite3_finalize(st);
    return ok;
}

std::string fileUri(const std::string& path, const char* query) {
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (c == '?' || c == '#' || c == '%' || c < 0x20) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            uri += hex;
        } else {
            uri += char(c);
        }
    }
    return uri + "?" + query;
}

// A sound database that cannot be written. In a read-only folder a WAL database cannot make its
// "-shm" file, so the second try reads it as immutable.
sqlite3* openReadOnly(const std::string& path) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        sqlite3* db = nullptr;
        int rc = attempt == 0 ? sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr)
                              : sqlite3_open_v2(fileUri(path, "immutable=1").c_str(), &db,
                                                SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (rc == SQLITE_OK && pragmaAnswers(db, "PRAGMA quick_check", "ok")) return db;
        sqlite3_close(db);
    }
    return nullptr;
}

}  // namespace

UserDefault& UserDefault::instance() {
    static UserDefault store;
    return store;
}

UserDefault::~UserDefault() { close(); }

std::string UserDefault::defaultPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/marblechain/progress.db";
    const char* home = std::getenv("HOME");
    if (home && home[0]) return std::string(home) + "/.local/share/marblechain/progress.db";
    return "progress.db";
}

void UserDefault::finalizeAll() {
    sqlite3_finalize(get_);
    sqlite3_finalize(set_);
    get_ = set_ = nullptr;
}

void UserDefault::close() {
    // An unfinished batch is rolled back with the connection: none of its sets or all of them.
    if (transactionOpen_) std::fprintf(stderr, "settings store: closed inside a batch; its sets are dropped\n");
    transactionOpen_ = false;
    batchDepth_ = 0;
    finalizeAll();
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    opened_ = false;
    persistent_ = false;
    plain_.clear();
}

// Opens path and checks it is a usable store: WAL, full sync, schema present, integrity ok,
// writable. On any failure nothing stays open and false is returned.
UserDefault::OpenResult UserDefault::openAt(const std::string& path) {
    sqlite3* db = nullptr;
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return OpenResult::Failed;
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    sawBusy = false;
    bool memory = path == ":memory:";
    bool ok = (memory || pragmaAnswers(db, "PRAGMA journal_mode=WAL", "wal")) &&
              exec(db, "PRAGMA synchronous=FULL") && exec(db, kSchema) &&
              pragmaAnswers(db, "PRAGMA quick_check", "ok") && sqlite3_db_readonly(db, "main") == 0;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* set = nullptr;
    ok = ok && sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?1", -1, &get, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO settings(key, value) VALUES(?1, ?2)", -1, &set, nullptr) ==
             SQLITE_OK;
    if (!ok) {
        sqlite3_finalize(get);
        sqlite3_finalize(set);
        sqlite3_close(db);
        return sawBusy ? OpenResult::Busy : OpenResult::Failed;
    }
    db_ = db;
    get_ = get;
    set_ = set;
    return OpenResult::Ok;
}

// The damaged file and its journal files keep their bytes under a new name; a stale "-wal"
// left beside a fresh database could otherwise be replayed into it.
void UserDefault::moveAside(const std::string& path) {
    std::string aside = path + ".damaged-" + std::to_string(long(Clock::instance().now()));
    for (int n = 1; pathExists(aside); ++n) {
        aside = path + ".damaged-" + std::to_string(long(Clock::instance().now())) + "-" + std::to_string(n);
    }
    if (std::rename(path.c_str(), aside.c_str()) != 0) {
        std::fprintf(stderr, "settings store: cannot move damaged %s aside: %s\n", path.c_str(), std::strerror(errno));
        return;
    }
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        if (pathExists(path + suffix)) std::rename((path + suffix).c_str(), (aside + suffix).c_str());
    }
    std::fprintf(stderr, "settings store: %s could not be used; kept as %s, starting a fresh store\n", path.c_str(),
                 aside.c_str());
}

void UserDefault::open(const std::string& path) {
    close();
    opened_ = true;
    path_ = path;
    if (path == ":memory:") {
        if (openAt(path) != OpenResult::Ok)
            std::fprintf(stderr, "settings store: no memory database; values live in a plain table\n");
        return;
    }
    makeParentDirs(path);
    const OpenResult first = openAt(path);
    if (first == OpenResult::Ok) {
        persistent_ = true;
        return;
    }
    if (first == OpenResult::Busy) {
        // Another process holds it; its bytes are sound as far as anyone knows. What it holds
        // is carried over when it can still be read.
        db_ = openReadOnly(path);
        fallBackToMemory("is held by another program");
        return;
    }
    if (pathExists(path) && !isRegularFile(path)) {
        // A folder or a device given by mistake is not ours to move.
        fallBackToMemory("is not a file");
        return;
    }
    if (pathExists(path)) {
        // A read-only but sound file keeps its values for this session.
        sqlite3* ro = openReadOnly(path);
        bool readable = ro != nullptr;
        size_t slash = path.rfind('/');
        std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
        bool writableDir = ::access(dir.c_str(), W_OK) == 0;
        if (readable && (::access(path.c_str(), W_OK) != 0 || !writableDir)) {
            db_ = ro;
            fallBackToMemory("is read-only");
            return;
        }
        sqlite3_close(ro);
        moveAside(path);
        if (!pathExists(path) && openAt(path) == OpenResult::Ok) {
            persistent_ = true;
            return;
        }
    }
    fallBackToMemory("cannot be written");
}

void UserDefault::fallBackToMemory(const char* why) {
    sqlite3* old = db_;
    finalizeAll();
    db_ = nullptr;
    persistent_ = false;
    transactionOpen_ = false;  // an open transaction of the old connection ends with it
    if (openAt(":memory:") == OpenResult::Ok && old) {
        sqlite3_backup* b = sqlite3_backup_init(db_, "main", old, "main");
        if (b) {
            finalizeAll();  // the backup replaces the schema the statements were prepared on
            sqlite3_backup_step(b, -1);
            sqlite3_backup_finish(b);
            exec(db_, kSchema);
            sqlite3_prepare_v2(db_, "SELECT value FROM settings WHERE key = ?1", -1, &get_, nullptr);
            sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO settings(key, value) VALUES(?1, ?2)", -1, &set_, nullptr);
        }
    }
    if (old) sqlite3_close(old);
    std::fprintf(stderr, "settings store: %s %s; progress of this session is kept in memory only\n", path_.c_str(),
                 why);
}

void UserDefault::ensureOpen() {
    if (!opened_) open(defaultPath());
}

int UserDefault::getIntegerForKey(const char* key, int defaultValue) {
    ensureOpen();
    if (!key) return defaultValue;
    if (!get_) {
        auto it = plain_.find(key);
        return it == plain_.end() ? defaultValue : it->second;
    }
    int value = defaultValue;
    sqlite3_bind_text(get_, 1, key, -1, SQLITE_TRANSIENT);
    if (sqlite3_step(get_) == SQLITE_ROW) {
        const sqlite3_int64 stored = sqlite3_column_int64(get_, 0);
        if (stored >= INT32_MIN && stored <= INT32_MAX) {
            value = int(stored);
        } else if (outOfRange_.insert(key).second) {
            std::fprintf(stderr, "settings store: %s holds %lld, outside 32 bits; read as %d\n", key,
                         static_cast<long long>(stored), defaultValue);
        }
    }
    sqlite3_reset(get_);
    sqlite3_clear_bindings(get_);
    return value;
}

void UserDefault::beginBatch() {
    ensureOpen();
    if (batchDepth_++ > 0 || !db_) return;
    // IMMEDIATE takes the write lock now, so no set inside the batch meets a busy store half-way.
    transactionOpen_ = exec(db_, "BEGIN IMMEDIATE");
    if (!transactionOpen_) std::fprintf(stderr, "settings store: cannot start a batch: %s\n", sqlite3_errmsg(db_));
}

void UserDefault::endBatch() {
    if (batchDepth_ == 0) return;
    if (--batchDepth_ > 0 || !transactionOpen_) return;
    transactionOpen_ = false;
    if (exec(db_, "COMMIT")) return;
    std::fprintf(stderr, "settings store: a batch could not be written: %s\n", sqlite3_errmsg(db_));
    // The memory copy is taken with the batch still open, so this session keeps its sets.
    if (persistent_) fallBackToMemory("failed a write");
    else exec(db_, "ROLLBACK");
}

bool UserDefault::hasKey(const char* key) {
    ensureOpen();
    if (!key) return false;
    if (!get_) return plain_.count(key) != 0;
    sqlite3_bind_text(get_, 1, key, -1, SQLITE_TRANSIENT);
    bool found = sqlite3_step(get_) == SQLITE_ROW;
    sqlite3_reset(get_);
    sqlite3_clear_bindings(get_);
    return found;
}

// Outside a batch one autocommit statement is one transaction, synced to disk before it returns.
void UserDefault::setIntegerForKey(const char* key, int value) {
    ensureOpen();
    if (!key) return;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!set_) {
            plain_[key] = value;
            return;
        }
        sqlite3_bind_text(set_, 1, key, -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(set_, 2, value);
        int rc = sqlite3_step(set_);
        sqlite3_reset(set_);
        sqlite3_clear_bindings(set_);
        if (rc == SQLITE_DONE) return;
        std::fprintf(stderr, "settings store: writing %s failed: %s\n", key, sqlite3_errstr(rc));
        if (!persistent_) break;
        fallBackToMemory("failed a write");
    }
}

}  // namespace mc
