#pragma once

#include <filesystem>

namespace host {

// The files a run makes for itself alone (the game's working copy, the
// companions of the fonts it installed), which must not outlast it however
// it ends. The normal exit removes them itself and forgets them here; an
// end that cannot unwind (a lost display, a signal while a box is up) calls
// RemoveRunFiles. The paths are kept ready, so that removing them needs
// nothing but unlink.
//
// Add and Forget on the main thread only; a path too long to keep, or one
// more than the table holds, is not kept.
void AddRunFile(const std::filesystem::path& file);
void ForgetRunFile(const std::filesystem::path& file);
// Removes every file kept; safe in a signal handler.
void RemoveRunFiles() noexcept;

}  // namespace host
