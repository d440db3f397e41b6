#include "app/controls/qt/QtDialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

#include "app/Targets.h"

namespace {

QString Title() { return QString::fromUtf16(ApplicationTitle); }

}  // namespace

void TQtDialogs::ReportError(const std::string& Message) {
  QMessageBox::critical(QApplication::activeWindow(), Title(), QString::fromStdString(Message));
}

void TQtDialogs::Inform(const std::string& Message) {
  QMessageBox::information(QApplication::activeWindow(), Title(), QString::fromStdString(Message));
}

bool TQtDialogs::AskYesNo(const std::string& Message) {
  return QMessageBox::question(QApplication::activeWindow(), Title(), QString::fromStdString(Message),
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

std::optional<std::size_t> TQtDialogs::ChooseOne(const std::string& Title, const std::string& Prompt,
                                                 const std::vector<std::string>& Lines) {
  QStringList Items;
  for (const std::string& Line : Lines) Items << QString::fromStdString(Line);
  QInputDialog Dialog(QApplication::activeWindow());
  Dialog.setWindowTitle(QString::fromStdString(Title));
  Dialog.setLabelText(QString::fromStdString(Prompt));
  Dialog.setComboBoxItems(Items);
  Dialog.setOption(QInputDialog::UseListViewForComboBoxItems);
  Dialog.setOkButtonText(QString::fromUtf8("読み込む"));
  Dialog.setCancelButtonText(QString::fromUtf8("キャンセル"));
  Dialog.resize(520, 320);
  if (Dialog.exec() != QDialog::Accepted) return std::nullopt;
  const qsizetype Index = Items.indexOf(Dialog.textValue());
  return Index >= 0 ? std::optional<std::size_t>(static_cast<std::size_t>(Index)) : std::nullopt;
}
