#pragma once
// The key-value settings store: integers by key, on SQLite, every set written at once.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

struct sqlite3;
struct sqlite3_stmt;

namespace mc {

class UserDefault {
public:
    static UserDefault& instance();

    // Opens (or creates) the store at path; ":memory:" keeps it in memory. A file that cannot be
    // opened or is damaged is moved aside as "<path>.damaged-<time>" and a fresh store is started;
    // if even that fails the store lives in memory. A store another process keeps locked past the
    // busy timeout is not damaged: it is left as it is and this session keeps its progress in
    // memory. Never fails the game.
    void open(const std::string& path);
    void close();
    const std::string& path() const { return path_; }
    // False when the store fell back to memory although a file was asked for.
    bool isPersistent() const { return persistent_; }

    // A stored value outside 32 bits is out of range: defaultValue is returned (named once on stderr).
    int getIntegerForKey(const char* key, int defaultValue = 0);
    void setIntegerForKey(const char* key, int value);

    // Sets between beginBatch and endBatch reach the file in one transaction: a process killed
    // in between leaves none of them, never a part. Batches nest; the outermost end commits.
    void beginBatch();
    void endBatch();
    bool inBatch() const { return batchDepth_ > 0; }
    // beginBatch for the life of the object.
    class Batch {
    public:
        Batch() { UserDefault::instance().beginBatch(); }
        ~Batch() { UserDefault::instance().endBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };
    bool hasKey(const char* key);
    // Every set is already durable; kept for callers that flush after a group of sets.
    void flush() {}

    // $XDG_DATA_HOME/marblechain/progress.db, else ~/.local/share/marblechain/progress.db.
    static std::string defaultPath();

    ~UserDefault();

private:
    UserDefault() = default;
    enum class OpenResult { Ok, Busy, Failed };
    OpenResult openAt(const std::string& path);
    void ensureOpen();
    void moveAside(const std::string& path);
    // Keeps the game going in memory, carrying over what the current connection holds.
    void fallBackToMemory(const char* why);
    void finalizeAll();

    sqlite3* db_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* set_ = nullptr;
    std::string path_;
    bool opened_ = false;
    bool persistent_ = false;
    int batchDepth_ = 0;
    bool transactionOpen_ = false;  // the outermost batch holds an open write transaction
    // Last resort when SQLite cannot even open a memory database.
    std::unordered_map<std::string, int> plain_;
    // Keys already named for holding a value outside 32 bits.
    std::unordered_set<std::string> outOfRange_;
};

}  // namespace mc
