#pragma once
// The Qt widgets behind a window, for the tests that only the Qt backend
// runs (real key presses, the look, the program's signals).

#include <QWidget>

#include "app/Form77.h"
#include "app/controls/qt/QtForm.h"

inline QWidget* QtWindow(TForm77& Form) { return dynamic_cast<TQtForm&>(Form.Backend()).Widget(); }

template <typename T>
T* QtChild(TForm77& Form, const char* Name) {
  return QtWindow(Form)->findChild<T*>(Name);
}
