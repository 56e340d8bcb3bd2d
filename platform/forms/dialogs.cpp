/*
 * Puts up the modal dialogs. A message box is an ordinary Form holding an icon, a label and a
 * button, run by ShowModal; a file question is a Qt file dialog set up from the fields of
 * FileDialog. AskOpen and AskSave differ only in the accept mode they hand to AskFile.
 */
#include "platform/forms/dialogs.h"

#include <QFileDialog>

#include "platform/forms/qt_desktop.h"

namespace forms {
namespace {

constexpr int kWidestMessage = 420;

std::optional<std::string> AskFile(const FileDialog& request, QFileDialog::AcceptMode mode) {
  QStringList filters;
  const QStringList parts = ToQt(request.filter).split('|');
  // The parts go in pairs, and a last one without a partner is dropped. "Texts|*.txt|All
  // Files|*.*" gives "Texts (*.txt)" and "All Files (*)"; left as it is, "*.*" would pass over
  // names without a dot.
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    const QString mask = parts[i + 1] == "*.*" ? "*" : parts[i + 1];
    filters.append(parts[i] + " (" + mask + ")");
  }
  QFileDialog dialog(nullptr, ToQt(request.title));
  dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails);
  dialog.setAcceptMode(mode);
  dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                     : QFileDialog::AnyFile);
  dialog.setNameFilters(filters);
  dialog.setDefaultSuffix(ToQt(request.defaultExtension));
  AttachToOwner(dialog, ActiveForm());
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.selectedFiles().value(0).toStdString();
}

}  // namespace

gui::Bitmap MessageIcon(MessageType type) {
  using enum gui::StockIcon;
  constexpr gui::StockIcon kIcons[] = {Exclamation, Stop, Information, Question};
  // Custom has no entry in the table, so it is caught before the index is used; the entries follow
  // the order of MessageType.
  return type == MessageType::Custom ? gui::Bitmap() : gui::Bitmap::Stock(kIcons[int(type)]);
}

void MessageDialog(std::string_view text, MessageType type) {
  constexpr std::string_view kCaptions[] = {"Warning", "Error", "Information", "Confirm", ""};
  constexpr int kSlack = 8;
  const gui::Size extent = gui::Surface::InMemory().MeasureText(
      text, kWidestMessage, {gui::TextFormat::WordBreak, gui::TextFormat::NoPrefix});

  Form form(kCaptions[int(type)]);
  Image icon(MessageIcon(type));
  Label message({}, extent.width + kSlack);
  message.SetName("Message");
  message.SetText(text);
  Button ok("OK", ModalResult::Ok);
  ok.SetCancel(true);
  form.SetPadding(12);
  form.SetContent(Row(icon, message).Spacing(12), Space(4), Centered(ok));
  form.ShowModal();
}

std::optional<std::string> FileDialog::AskOpen() const {
  return AskFile(*this, QFileDialog::AcceptOpen);
}

std::optional<std::string> FileDialog::AskSave() const {
  return AskFile(*this, QFileDialog::AcceptSave);
}

}  // namespace forms
