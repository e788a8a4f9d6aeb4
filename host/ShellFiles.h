#pragma once

#include <string_view>

namespace host {

class Drives;

// Whole-file copy, move and delete on drive-letter paths whose last
// component may hold '*' and '?'. filesOnly makes a wildcard match files and
// not folders. They run silently: the host has no progress or confirmation
// display, and a request for one proceeds as if confirmed. Each answers
// false when nothing matched or any step failed (what was done stays done).
// Main thread only.
bool ShellCopy(const Drives& drives, std::string_view source, std::string_view target, bool filesOnly);
bool ShellMove(const Drives& drives, std::string_view source, std::string_view target, bool filesOnly);
bool ShellDelete(const Drives& drives, std::string_view source, bool filesOnly);

}  // namespace host
