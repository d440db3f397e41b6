/*
 * Shows each box as a modal Qt dialog over the window active at that moment, so a call returns
 * only once the user has closed the box. Text comes in as UTF-8 and becomes QString for Qt.
 * Cancelling a choice gives an empty optional.
 */
#include "app/controls/qt/QtDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

#include "app/Targets.h"
#include "app/words/Catalogue.h"

namespace {

// No length is passed, so ApplicationTitle must end in a zero character.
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
  // The parameter hides the file's own Title() here, so this box carries the caller's title.
  Dialog.setWindowTitle(QString::fromStdString(Title));
  Dialog.setLabelText(QString::fromStdString(Prompt));
  Dialog.setComboBoxItems(Items);
  Dialog.setOption(QInputDialog::UseListViewForComboBoxItems);
  Dialog.setOkButtonText(QString::fromStdString(Say(TWord::LoadButton)));
  Dialog.setCancelButtonText(QString::fromStdString(Say(TWord::CancelButton)));
  Dialog.resize(520, 320);
  if (Dialog.exec() != QDialog::Accepted) return std::nullopt;
  // The dialog gives back the chosen text, not its position, so the first equal line counts: with
  // lines A, B, B, either B yields 1.
  const qsizetype Index = Items.indexOf(Dialog.textValue());
  return Index >= 0 ? std::optional<std::size_t>(static_cast<std::size_t>(Index)) : std::nullopt;
}

std::optional<std::filesystem::path> TQtDialogs::ChooseDrawingFile(const std::filesystem::path& Folder) {
  // Going through UTF-8 both ways keeps non-ASCII folder and file names intact whatever the
  // system's narrow encoding is.
  const std::u8string Start = Folder.u8string();
  const QString File = QFileDialog::getOpenFileName(
      QApplication::activeWindow(), QString::fromStdString(Say(TWord::OpenDrawingTitle)),
      Folder.empty()
          ? QDir::homePath()
          : QString::fromUtf8(reinterpret_cast<const char*>(Start.data()), static_cast<qsizetype>(Start.size())),
      QString::fromStdString(Say(TWord::DrawingFileFilter)));
  // Qt reports a cancelled file box as an empty name.
  if (File.isEmpty()) return std::nullopt;
  const QByteArray Bytes = File.toUtf8();
  return std::filesystem::path(
      std::u8string(reinterpret_cast<const char8_t*>(Bytes.constData()), static_cast<std::size_t>(Bytes.size())));
}
