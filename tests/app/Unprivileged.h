// Root opens every file whatever its permissions, so a test case that needs
// a file its process cannot open runs again, alone, as user nobody.
#pragma once

#include <optional>
#include <string>

bool RunningAsRoot();

// Runs the current test case alone in a copy of this program as nobody and
// returns its exit status, with its output in Output; nullopt when rights
// cannot be dropped here (no setpriv, no user nobody or group nogroup).
std::optional<int> RunCurrentTestAsNobody(std::string& Output);

// For a test, run as root, that needs a file its process cannot open: runs
// it again as nobody and expects it to pass there, or marks it skipped where
// rights cannot be dropped. The caller then returns at once.
void RunAsNobodyInstead();
