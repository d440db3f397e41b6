#pragma once
// qrcode-cli's exit statuses, for every part of the command line that ends
// a run.

constexpr int ExitWritten = 0;   // written (or read) as asked
constexpr int ExitTooLarge = 1;  // the text fits no symbol of the version asked
constexpr int ExitUsage = 2;     // misuse, a file that cannot be read or written, a code that does not read
