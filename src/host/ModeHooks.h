#pragma once
// The runner's --mode: the endless mode or today's daily boss, entered as their buttons do.
#include <string>

// "endless" or "daily-boss" (after the application start); false, with the reason on stderr,
// when it cannot be started (today's daily boss taken or not yet open).
bool EnterMode(const std::string& mode);
