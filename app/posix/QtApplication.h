#pragma once
// The application object on Qt: the dark look, the title, the signals.

#include <QApplication>
#include <QWidget>

// Applies the Fusion style with a dark palette and sets the title and the
// window's icon.
void PrepareApplication(QApplication& Application);
// A write past the process's file size limit (ulimit -f) fails with its
// error (EFBIG), which the saving code reports and cleans up after, instead
// of ending the program by SIGXFSZ with the edit lost.
void IgnoreFileSizeSignal();

// SIGTERM, SIGINT and SIGHUP close Window the normal way, from the message
// loop, so the window's tear-down saves the settings and the text. Call
// before the window's start-up runs; a signal waits until the loop runs. A
// box waiting for an answer is closed first (no, or cancel), one shown at
// the start-up too.
void CloseOnTerminationSignals(QWidget* Window);
