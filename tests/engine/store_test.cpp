// The settings store: durability of every acknowledged write, reopening, damaged and
// unwritable files, and the default location.
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <string>
#include <vector>

#include "engine/UserDefault.h"
#include "support/ScratchDir.h"

using mc::UserDefault;

namespace {

// Each test gets a scratch folder of its own, while the store under test is one object shared by
// the whole process. A test therefore opens that object on its own path, and TearDown closes it so
// that nothing stays open for the next test. Tests that need a process to die, lose its rights or
// hit a limit do that in a forked child and judge it by its exit status.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = scratch_.path();
        path_ = dir_ + "/progress.db";
    }
    // Runs before scratch_ is destroyed, so the store has let go of its file by the time the
    // fixture's members go away.
    void TearDown() override {
        UserDefault::instance().close();
    }
    // Names in the folder with that prefix, leaving out SQLite's "-wal" and "-shm" companions.
    std::vector<std::string> filesStartingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        DIR* d = opendir(dir_.c_str());
        // A folder that cannot be opened leaves d null, which ends the loop at once and gives an
        // empty list.
        while (dirent* e = d ? readdir(d) : nullptr) {
            std::string name = e->d_name;
            // The length test comes first because size() - 4 would wrap around for a shorter name.
            bool companion = name.size() > 4 && (name.compare(name.size() - 4, 4, "-wal") == 0 ||
                                                 name.compare(name.size() - 4, 4, "-shm") == 0);
            if (name.compare(0, prefix.size(), prefix) == 0 && !companion) out.push_back(name);
        }
        if (d) closedir(d);
        return out;
    }
    testsupport::ScratchDir scratch_;
    std::string dir_;
    std::string path_;
};

// Read in binary so that contents can be compared byte for byte. A missing file gives an empty
// string.
std::string readFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

TEST_F(StoreTest, ValuesSurviveReopening) {
    UserDefault& store = UserDefault::instance();
    store.open(path_);
    EXPECT_TRUE(store.isPersistent());
    // The extremes of int, a stored zero and a key outside ASCII. The lowest int is written as a
    // subtraction because 2147483648 does not fit an int literal.
    const std::vector<std::pair<std::string, int>> values = {
        {"CurrentStage", 17}, {"Coins", 2147483647}, {"Debt", -2147483647 - 1}, {"Zero", 0}, {"键", 5}};
    for (const auto& kv : values) store.setIntegerForKey(kv.first.c_str(), kv.second);
    store.setIntegerForKey("CurrentStage", 18);  // a second set replaces the first
    store.close();

    store.open(path_);
    EXPECT_EQ(store.getIntegerForKey("CurrentStage", -1), 18);
    // Starts at 1 because entry 0, CurrentStage, was replaced by 18 and is checked above. The
    // default 99 is none of the stored values, so a lost key cannot pass for a kept one.
    for (size_t i = 1; i < values.size(); ++i) {
        EXPECT_EQ(store.getIntegerForKey(values[i].first.c_str(), 99), values[i].second) << values[i].first;
    }
    EXPECT_EQ(store.getIntegerForKey("Missing", 7), 7);
    // A stored 0 must still count as present, which reading the value with a default of 0 could
    // not show.
    EXPECT_TRUE(store.hasKey("Zero"));
    EXPECT_FALSE(store.hasKey("Missing"));
}

TEST_F(StoreTest, FileHasTheSettingsTableInWalMode) {
    UserDefault::instance().open(path_);
    UserDefault::instance().setIntegerForKey("Stars_1", 3);
    // A second connection reads the file while the store is still open, so the row has to be
    // committed by the time the set returns.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = 'Stars_1'", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 3);
    sqlite3_finalize(st);
    // WAL mode is recorded in the database file itself, so this separate connection reports what
    // the store chose.
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "wal");
    sqlite3_finalize(st);
    sqlite3_close(db);
}

// A child writes keys and acknowledges each through a pipe once the set has returned; it is
// killed with SIGKILL mid-way. Every acknowledged key must be in the file afterwards.
TEST_F(StoreTest, EveryAcknowledgedWriteSurvivesSigkill) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        UserDefault& store = UserDefault::instance();
        store.open(path_);
        // The count is only an upper bound, far beyond the 60 at which the parent kills. The value
        // is derived from the index, so Key_60 must hold 421 and a mixed-up row would show.
        for (int i = 0; i < 1000000; ++i) {
            std::string key = "Key_" + std::to_string(i);
            store.setIntegerForKey(key.c_str(), i * 7 + 1);
            // Sent only after the set has returned: an index in the pipe means that write was
            // acknowledged.
            if (write(fds[1], &i, sizeof i) != sizeof i) _exit(3);
        }
        // _exit leaves without running the exit handlers and test framework code copied from the
        // parent.
        _exit(0);
    }
    // The parent must give up its own writing end, or read would never report the end of the pipe
    // after the child dies and the loop below would hang.
    close(fds[1]);
    int acked = -1;
    int i = 0;
    // The child runs on until the signal lands, and what it already put in the pipe is still read.
    // So acked may end well above 60, and every one of those keys is checked.
    while (read(fds[0], &i, sizeof i) == sizeof i) {
        acked = i;
        if (acked == 60) kill(child, SIGKILL);
    }
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer should have been killed";
    ASSERT_GE(acked, 60);

    UserDefault& store = UserDefault::instance();
    store.open(path_);
    EXPECT_TRUE(store.isPersistent());
    // Stops at the last acknowledged key. The one after it may or may not have been written, and
    // either is acceptable.
    for (int k = 0; k <= acked; ++k) {
        std::string key = "Key_" + std::to_string(k);
        ASSERT_EQ(store.getIntegerForKey(key.c_str(), -1), k * 7 + 1) << key;
    }
}

TEST_F(StoreTest, DamagedFileIsMovedAsideAndAFreshStoreStarts) {
    const std::string garbage = "this is not a database\x01\x02\x03" + std::string(5000, '\x7f');
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // store opens.
    std::ofstream(path_, std::ios::binary) << garbage;
    UserDefault& store = UserDefault::instance();
    testing::internal::CaptureStderr();
    store.open(path_);
    std::string err = testing::internal::GetCapturedStderr();

    EXPECT_TRUE(store.isPersistent());
    EXPECT_NE(err.find("progress.db.damaged-"), std::string::npos) << err;
    std::vector<std::string> aside = filesStartingWith("progress.db.damaged-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readFile(dir_ + "/" + aside[0]), garbage);  // kept byte for byte, never deleted

    // The default comes back because the new store is empty. Writing 40 and reopening then shows
    // that a working database stands at the original path.
    EXPECT_EQ(store.getIntegerForKey("Coins", 5), 5);
    store.setIntegerForKey("Coins", 40);
    store.close();
    store.open(path_);
    EXPECT_EQ(store.getIntegerForKey("Coins", 0), 40);
}

// A file cut short (a disk that filled up, a copy that stopped) fails the integrity check.
TEST_F(StoreTest, TruncatedDatabaseIsMovedAside) {
    UserDefault& store = UserDefault::instance();
    store.open(path_);
    // Enough rows to take the file past 4096 bytes, so that cutting it in half loses real content
    // while the SQLite header at its start survives.
    for (int i = 0; i < 400; ++i) store.setIntegerForKey(("K" + std::to_string(i)).c_str(), i);
    store.close();
    std::string bytes = readFile(path_);
    ASSERT_GT(bytes.size(), 4096u);
    std::ofstream(path_, std::ios::binary | std::ios::trunc) << bytes.substr(0, bytes.size() / 2) << std::string(100, 'x');

    testing::internal::CaptureStderr();
    store.open(path_);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(filesStartingWith("progress.db.damaged-").size(), 1u) << err;
    store.setIntegerForKey("After", 1);
    EXPECT_EQ(store.getIntegerForKey("After", 0), 1);
}

// A folder that cannot be created (its parent is a file) leaves the game running in memory.
TEST_F(StoreTest, UnwritableLocationFallsBackToMemory) {
    // A regular file as a path component makes creating the folder fail even for root, so this
    // test needs no change of user.
    std::ofstream(dir_ + "/blocker") << "a file where a folder should be";
    const std::string path = dir_ + "/blocker/marblechain/progress.db";
    UserDefault& store = UserDefault::instance();
    testing::internal::CaptureStderr();
    store.open(path);
    std::string err = testing::internal::GetCapturedStderr();

    EXPECT_FALSE(store.isPersistent());
    EXPECT_NE(err.find("memory"), std::string::npos) << err;
    store.setIntegerForKey("Coins", 12);
    EXPECT_EQ(store.getIntegerForKey("Coins", 0), 12);
    EXPECT_TRUE(filesStartingWith("blocker").size() == 1);
}

// A folder given as the store is left alone, not moved aside as a damaged file would be.
TEST_F(StoreTest, FolderInsteadOfAFileIsLeftAlone) {
    const std::string folder = dir_ + "/progress.db";
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    UserDefault& store = UserDefault::instance();
    testing::internal::CaptureStderr();
    store.open(folder);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(store.isPersistent());
    EXPECT_NE(err.find("not a file"), std::string::npos) << err;
    struct stat st;
    EXPECT_TRUE(stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode));
    EXPECT_TRUE(filesStartingWith("progress.db.damaged-").empty());
    store.setIntegerForKey("Coins", 4);
    EXPECT_EQ(store.getIntegerForKey("Coins", 0), 4);
}

// Root writes read-only files anyway, so the check runs in a child that gives up root first.
TEST_F(StoreTest, ReadOnlyFileKeepsItsValuesForTheSession) {
    UserDefault& store = UserDefault::instance();
    store.open(path_);
    store.setIntegerForKey("Coins", 70);
    store.close();
    // The folder is closed to writing as well, since SQLite puts its companion files there and
    // moving a file aside would also need it.
    chmod(path_.c_str(), 0444);
    chmod(dir_.c_str(), 0555);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group goes first: once setuid has given up root, setgid would no longer be allowed.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
        UserDefault& s = UserDefault::instance();
        s.open(path_);
        if (s.isPersistent()) _exit(11);
        if (s.getIntegerForKey("Coins", 0) != 70) _exit(12);
        s.setIntegerForKey("Coins", 71);
        if (s.getIntegerForKey("Coins", 0) != 71) _exit(13);
        s.close();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Restored before any assertion can leave the test, so the scratch folder can be cleaned up in
    // every case.
    chmod(dir_.c_str(), 0755);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 10) GTEST_SKIP() << "cannot drop root here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10 no setuid, 11 persistent, 12 value lost, 13 write lost";
    EXPECT_TRUE(filesStartingWith("progress.db.damaged-").empty());  // a sound file is never moved aside
    store.open(path_);
    EXPECT_EQ(store.getIntegerForKey("Coins", 0), 70);  // the file itself was not touched
}

// A disk that fills up mid-game (here a file size limit) turns the store into a memory one that
// still holds everything, instead of losing writes or stopping the game.
TEST_F(StoreTest, WriteFailureMidGameKeepsEveryValueInMemory) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default this signal kills the process. Ignored, it lets the write fail with an error
        // that the store can handle.
        signal(SIGXFSZ, SIG_IGN);
        UserDefault& s = UserDefault::instance();
        s.open(path_);
        if (!s.isPersistent()) _exit(10);
        s.setIntegerForKey("Before", 1);
        // 64 KiB for any one file, set after the open and the first set so that both succeed. With
        // 4096-byte pages each commit adds at least 4120 bytes to the log, so about 16 sets reach
        // the limit and the rest of the 200 come after the failure.
        struct rlimit limit = {64 * 1024, 64 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        for (int i = 0; i < 200; ++i) s.setIntegerForKey(("Key_" + std::to_string(i)).c_str(), i);
        if (s.isPersistent()) _exit(11);
        if (s.getIntegerForKey("Before", 0) != 1) _exit(12);
        // Covers keys set before the failure, at it and after it.
        for (int i = 0; i < 200; ++i) {
            if (s.getIntegerForKey(("Key_" + std::to_string(i)).c_str(), -1) != i) _exit(13);
        }
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10 not opened, 11 failure unnoticed, 12 old value lost, 13 new value lost";
    // What reached the disk before it filled is intact for the next start.
    UserDefault& store = UserDefault::instance();
    store.open(path_);
    EXPECT_TRUE(store.isPersistent());
    EXPECT_EQ(store.getIntegerForKey("Before", 0), 1);
    EXPECT_TRUE(filesStartingWith("progress.db.damaged-").empty());
}

TEST_F(StoreTest, MemoryStoreStartsEmptyEachTime) {
    UserDefault& store = UserDefault::instance();
    store.open(":memory:");
    store.setIntegerForKey("Coins", 3);
    EXPECT_EQ(store.getIntegerForKey("Coins", 0), 3);
    // Opening again without a close replaces the earlier memory store, so its 3 is gone.
    store.open(":memory:");
    EXPECT_EQ(store.getIntegerForKey("Coins", 0), 0);
}

TEST(StoreDefaultPath, FollowsXdgThenHome) {
    // A null xdg means the variable is unset, which is a different case from set but empty. Both
    // must lead to the path under HOME.
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/data/x", "/home/p", "/data/x/marblechain/progress.db"},
        {nullptr, "/home/p", "/home/p/.local/share/marblechain/progress.db"},
        {"relative/dir", "/home/p", "/home/p/.local/share/marblechain/progress.db"},  // XDG asks for absolute paths
        {"", "/home/p", "/home/p/.local/share/marblechain/progress.db"},
    };
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // Copied because setenv may invalidate what getenv returned. The old pointers serve afterwards
    // only to tell unset from empty.
    std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";
    for (const Case& c : cases) {
        if (c.xdg) setenv("XDG_DATA_HOME", c.xdg, 1);
        else unsetenv("XDG_DATA_HOME");
        setenv("HOME", c.home, 1);
        EXPECT_EQ(UserDefault::defaultPath(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
    if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
    if (oldHome) setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace

// A store another program keeps locked is waited on, then left exactly as it is: it is busy,
// not damaged.
TEST_F(StoreTest, LockedStoreIsNotMovedAside) {
    {
        UserDefault& store = UserDefault::instance();
        store.open(path_);
        store.setIntegerForKey("Coin", 321);
        store.close();
    }
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &holder), SQLITE_OK);
    // In WAL mode an ordinary writer does not keep readers out, so the holder also takes exclusive
    // locking mode.
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                                   "INSERT OR REPLACE INTO settings VALUES('Held', 1)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    UserDefault& store = UserDefault::instance();
    testing::internal::CaptureStderr();
    store.open(path_);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(store.isPersistent());
    EXPECT_NE(err.find("held by another program"), std::string::npos) << err;
    EXPECT_TRUE(filesStartingWith("progress.db.damaged-").empty()) << err;
    store.setIntegerForKey("Coin", 5);  // kept in memory for the session
    EXPECT_EQ(store.getIntegerForKey("Coin", 0), 5);
    store.close();
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    // Exclusive locking mode keeps the lock after the transaction ends, so closing the connection
    // is what frees the file.
    sqlite3_close(holder);

    store.open(path_);
    EXPECT_TRUE(store.isPersistent());
    // The 5 set during the locked session stayed in memory and must not reach the file.
    EXPECT_EQ(store.getIntegerForKey("Coin", 0), 321);
}

// Values written by another program beyond 32 bits are out of range: the key's default, named.
TEST_F(StoreTest, ValuesBeyondThirtyTwoBitsReadAsTheDefault) {
    {
        UserDefault& store = UserDefault::instance();
        store.open(path_);
        store.close();
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    // Written through SQLite directly because the store's setter takes an int. Coin is 2 to the
    // power 40, whose low 32 bits are zero, so plain truncation would read 0 instead of 80. Low is
    // one below the smallest int, while Top and Bottom are the limits themselves and must be
    // accepted.
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO settings VALUES('Coin', 1099511627776), ('Low', -2147483649), "
                               "('Top', 2147483647), ('Bottom', -2147483648)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    UserDefault& store = UserDefault::instance();
    store.open(path_);
    testing::internal::CaptureStderr();
    EXPECT_EQ(store.getIntegerForKey("Coin", 80), 80);
    EXPECT_EQ(store.getIntegerForKey("Low", 7), 7);
    EXPECT_EQ(store.getIntegerForKey("Top", 0), 2147483647);
    EXPECT_EQ(store.getIntegerForKey("Bottom", 0), -2147483648);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Coin holds 1099511627776"), std::string::npos) << err;
}

// A batch reaches the file whole or not at all, however the process dies.
TEST_F(StoreTest, BatchIsWrittenWholeOrNotAtAll) {
    UserDefault& store = UserDefault::instance();
    store.open(path_);
    {
        UserDefault::Batch batch;
        store.setIntegerForKey("BestScore6", 900);
        store.setIntegerForKey("Star6", 2);
        EXPECT_EQ(store.getIntegerForKey("Star6", 0), 2);  // the session sees its own sets at once
        {
            UserDefault::Batch inner;
            store.setIntegerForKey("CurrentStage", 7);
        }
    }
    store.close();
    store.open(path_);
    EXPECT_EQ(store.getIntegerForKey("BestScore6", 0), 900);
    EXPECT_EQ(store.getIntegerForKey("Star6", 0), 2);
    EXPECT_EQ(store.getIntegerForKey("CurrentStage", 0), 7);
    // Closed before the fork, because an SQLite connection must not be carried into a child
    // process.
    store.close();

    // Killed inside a batch: none of its sets are kept, the earlier ones all are.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        UserDefault& s = UserDefault::instance();
        s.open(path_);
        s.setIntegerForKey("Before", 1);
        s.beginBatch();
        s.setIntegerForKey("BestScore7", 1200);
        s.setIntegerForKey("Star7", 3);
        // SIGKILL cannot be caught and runs no destructors, so the batch is never ended. Were the
        // child to survive, the exit below would fail the WIFSIGNALED check.
        raise(SIGKILL);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    store.open(path_);
    EXPECT_EQ(store.getIntegerForKey("Before", 0), 1);
    EXPECT_FALSE(store.hasKey("BestScore7"));
    EXPECT_FALSE(store.hasKey("Star7"));
    EXPECT_EQ(store.getIntegerForKey("Star6", 0), 2);
}
