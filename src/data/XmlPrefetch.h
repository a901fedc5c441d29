#pragma once
// Parses data files ahead on a second thread while the loaders walk the files before them.
// Scene.xml alone takes as long to parse as every other file together; with the others parsed
// meanwhile, the start-up waits for little more than that one file. What the loaders see is
// exactly what Open would have given them, in the same order.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "data/XmlRead.h"

namespace xmlread {

class Prefetch {
public:
    // Starts parsing the files, in this order, through Open.
    explicit Prefetch(const std::vector<std::string>& names);
    // Stops after the file in hand and waits for the thread.
    ~Prefetch();
    Prefetch(const Prefetch&) = delete;
    Prefetch& operator=(const Prefetch&) = delete;

    // When name is one of the files: waits for its parse, moves it into file and sets opened to
    // Open's answer, then returns true. False for any other name (the caller opens it itself).
    bool take(const char* name, XmlFile& file, bool& opened);

private:
    struct Slot {
        std::string name;
        bool done = false;
        bool opened = false;
        bool taken = false;
        XmlFile file;
    };

    void run();

    std::vector<Slot> slots_;
    std::mutex lock_;
    std::condition_variable ready_;
    bool stop_ = false;
    std::thread worker_;
};

}  // namespace xmlread
