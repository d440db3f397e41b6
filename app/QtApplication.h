#pragma once
// The application object on Qt: the dark look, the title, and the standard
// error box as the error reporter.

#include <QApplication>

// Applies the Fusion style with a dark palette and sets the title.
void PrepareApplication(QApplication& Application);
// Shows errors in a message box titled with the application title.
void InstallErrorBox();
