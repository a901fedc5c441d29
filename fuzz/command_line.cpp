// The command line on any arguments: the input is split at NUL bytes into argv.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "host/Options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args{"marblechain"};
    std::string current;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current.push_back(char(data[i]));
        }
    }
    args.push_back(current);
    if (args.size() > 64) return 0;
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    Options o;
    std::string error;
    ParseOptions(int(args.size()), argv.data(), o, error);
    return 0;
}
