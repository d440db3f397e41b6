#include "app/QtApplication.h"

#include <QMessageBox>
#include <QPalette>
#include <QStyleFactory>

#include "app/Targets.h"
#include "app/controls/ErrorReport.h"

void PrepareApplication(QApplication& Application) {
  Application.setStyle(QStyleFactory::create("Fusion"));
  QPalette Dark;
  const QColor Window(45, 45, 48), Base(30, 30, 30), Text(230, 230, 230), Accent(42, 130, 218);
  Dark.setColor(QPalette::Window, Window);
  Dark.setColor(QPalette::WindowText, Text);
  Dark.setColor(QPalette::Base, Base);
  Dark.setColor(QPalette::AlternateBase, Window);
  Dark.setColor(QPalette::ToolTipBase, Window);
  Dark.setColor(QPalette::ToolTipText, Text);
  Dark.setColor(QPalette::Text, Text);
  Dark.setColor(QPalette::Button, Window);
  Dark.setColor(QPalette::ButtonText, Text);
  Dark.setColor(QPalette::BrightText, Qt::red);
  Dark.setColor(QPalette::Highlight, Accent);
  Dark.setColor(QPalette::HighlightedText, Qt::white);
  Dark.setColor(QPalette::Disabled, QPalette::Text, QColor(120, 120, 120));
  Dark.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(120, 120, 120));
  Application.setPalette(Dark);
  Application.setApplicationName(QString::fromUtf16(ApplicationTitle));
  Application.setApplicationDisplayName(QString());
}

void InstallErrorBox() {
  SetErrorReporter([](const std::string& Message) {
    QMessageBox::critical(QApplication::activeWindow(), QString::fromUtf16(ApplicationTitle),
                          QString::fromStdString(Message));
  });
}
