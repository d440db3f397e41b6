#pragma once
// Whether a process of this machine still runs.

// True while the process numbered Process runs (or cannot be asked: another
// user's), false once it has ended.
bool ProcessIsRunning(unsigned long Process);
