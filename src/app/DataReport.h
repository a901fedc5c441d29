#pragma once
// The runner's --data-report: loads the data files and describes what they filled.
#include <string>

// {"loaded":0|1,"tables":{NAME:COUNT,...},"survival":{...}} on one line, without a newline;
// when loading stopped, "failed" names the file that stopped it.
std::string BuildDataReport();
