#include "platform/gui/printer.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>

#include "platform/gui/loop.h"
#include "platform/gui/qt_surface.h"
#include "platform/system/ascii.h"
#include "platform/system/file.h"
#include "platform/system/format.h"
#include "platform/system/path.h"
#include "platform/system/profile.h"

namespace gui {
namespace {

constexpr int kDotsPerInch = 300;
// A4, on which 66 lines of 80 characters fit with a margin all round.
constexpr Size kSheet{2480, 3508};
constexpr Size kPrintable{8 * kDotsPerInch, 11 * kDotsPerInch};
constexpr Point kOffset{(kSheet.width - kPrintable.width) / 2,
                        (kSheet.height - kPrintable.height) / 2};

constexpr int kSpoolerLimitMs = 30'000;
constexpr std::chrono::milliseconds kSpoolerLimit{kSpoolerLimitMs};
constexpr unsigned kQueuePrintsColour = 0x0008;  // a bit of CUPS's printer-type

constexpr sys::Unexpected kFailed{PrintError::Failed};

// Takes the text up to the next comma, and the blanks after that.
std::string TakePart(std::string_view& text) {
  const std::string part(text.substr(0, text.find(',')));
  text.remove_prefix(std::min(text.size(), text.find_first_not_of(' ', part.size() + 1)));
  return part;
}

// The output of one of CUPS's commands; nothing when it fails.
std::optional<QByteArray> RunSpooler(const QString& program, const QStringList& arguments,
                                     const QByteArray& input = {}) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForStarted(kSpoolerLimitMs)) return {};
  process.write(input);
  process.closeWriteChannel();
  if (!process.waitForFinished(kSpoolerLimitMs)) return {};
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) return {};
  return process.readAllStandardOutput();
}

// Nothing when there is no such queue.
std::optional<unsigned> QueueType(std::string_view queue) {
  const QString options = RunSpooler("lpoptions", {"-p", ToQt(queue)}).value_or(QByteArray());
  const QRegularExpressionMatch type = QRegularExpression(R"(printer-type=(\d+))").match(options);
  if (!type.hasMatch()) return {};
  return type.captured(1).toUInt();
}

// The first line of lp's errors, without the program's name that lp puts before its words.
std::string SpoolerReason(const QByteArray& errors) {
  const QString line = QString::fromLocal8Bit(errors).section('\n', 0, 0).trimmed();
  static const QRegularExpression kProgramName(R"(^\S*lp: )");
  return FromQt(QString(line).remove(kProgramName));
}

// Meanwhile the program's messages go on, as while any report spools: its timers, the calls of
// other programs and its painting.
bool AwaitSpooler(QProcess& process) {
  const auto ended = [&process] { return process.state() == QProcess::NotRunning; };
  const auto deadline = std::chrono::steady_clock::now() + kSpoolerLimit;
  DispatchUntil(ended, kSpoolerLimit);
  // A program that is quitting dispatches no more, yet its report still goes to the queue.
  const auto left =
      std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  if (!ended() && left.count() > 0) process.waitForFinished(static_cast<int>(left.count()));
  return ended();
}

// What the print system says when it refuses a job: the first line of lp's errors.
PrintStatus SendToQueue(std::string_view queue, std::string_view title, const QByteArray& pdf,
                        std::string& reason) {
  QProcess process;
  process.start("lp", {"-d", ToQt(queue), "-t", ToQt(title), "-o", "fit-to-page"});
  if (!process.waitForStarted(kSpoolerLimitMs)) return kFailed;
  process.write(pdf);
  process.closeWriteChannel();
  const bool ended = AwaitSpooler(process);
  if (ended && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0) return {};
  reason = SpoolerReason(process.readAllStandardError());
  return kFailed;
}

// The name as the candidate typed it, in any script. Only what a file name cannot hold, here or on
// a share, or what a shell would split or expand, becomes a hyphen.
std::string FileStemFor(std::string_view documentName) {
  static const QRegularExpression unsafe(R"([\s\p{C}/\\:*?"<>|&;()$`'\[\]]+)");
  const QString name = ToQt(documentName).normalized(QString::NormalizationForm_C);
  // A name that starts with a dot is hidden, and one that ends with it is refused on a share.
  static const QRegularExpression dotsAtTheEnds(R"(^[.-]+|[.-]+$)");
  const QString stem = name.split(unsafe, Qt::SkipEmptyParts).join('-').remove(dotsAtTheEnds);
  return stem.isEmpty() ? "Document" : stem.toUtf8().toStdString();
}

sys::IoResult<sys::File> CreateUnusedFile(std::string_view folder, const std::string& stem) {
  for (int number = 1;; ++number) {
    const std::string name = number == 1 ? stem + ".pdf" : sys::Format("%s-%d.pdf", stem, number);
    auto file = sys::File::Open(sys::JoinPath(folder, name), sys::OpenMode::CreateNew);
    if (file || file.error() != std::errc::file_exists) return file;
  }
}

sys::IoStatus SaveInFolder(std::string_view folder, std::string_view documentName,
                           std::string_view pdf) {
  sys::File file = TRY(CreateUnusedFile(folder, FileStemFor(documentName)));
  sys::IoStatus written = file.WriteAt(0, pdf);
  if (written) written = file.Sync();
  if (!written) (void)sys::RemoveFile(file.hostPath());
  return written;
}

}  // namespace

class Printer::Document : public Surface::Target {
 public:
  bool Begin(std::string_view title) {
    writer_.setTitle(ToQt(title));
    writer_.setResolution(kDotsPerInch);
    writer_.setPageLayout({QPageSize(QPageSize::A4), QPageLayout::Portrait, {}});
    if (!bytes_.open(QIODevice::WriteOnly) || !painter_.begin(&writer_)) return false;
    // Pictures go to paper with the pixels they have: palette pictures of sharp edges, which a
    // lossy encoding would blur and make larger.
    painter_.setRenderHint(QPainter::LosslessImageRendering);
    return true;
  }

  bool StartPage() {
    // The writer starts with its first page.
    pageOpen = painter_.isActive() && (pageCount_++ == 0 || writer_.newPage());
    return pageOpen;
  }

  std::optional<QByteArray> Finish() {
    pageOpen = false;
    if (!painter_.isActive() || !painter_.end()) return {};
    return bytes_.data();
  }

  void Draw(const QRect& touched, const std::function<void(QPainter&)>& draw) override {
    if (!pageOpen) return;
    painter_.save();
    painter_.translate(ToQt(kOffset));
    painter_.setClipRect(touched);
    draw(painter_);
    painter_.restore();
  }
  QImage Copy(const QRect&) const override { return {}; }

  bool pageOpen = false;

 private:
  QBuffer bytes_;
  QPdfWriter writer_{&bytes_};
  QPainter painter_;
  int pageCount_ = 0;
};

std::optional<PrinterIdentity> DefaultPrinter() {
  const std::string device = sys::GetProfileString(sys::kWinIni, "windows", "device");
  if (device.empty()) return {};
  std::string_view rest = device;
  return PrinterIdentity{TakePart(rest), TakePart(rest), std::string(rest)};
}

std::optional<Printer> Printer::CreatePrinterDC(const PrinterIdentity& identity) {
  if (identity.name.empty() || identity.port.empty()) return {};
  const std::string_view driver = sys::StemOf(identity.driver);
  if (sys::EqualsNoCase(driver, "cups")) {
    const std::optional<unsigned> type = QueueType(identity.port);
    if (!type) return {};
    return Printer(Destination::Queue, identity.port, !(*type & kQueuePrintsColour));
  }
  if (!sys::EqualsNoCase(driver, "pdf")) return {};
  const std::string path = sys::HostPath(identity.port).value_or("");
  const QFileInfo folder(QFile::decodeName(path.c_str()));
  if (!folder.isDir() || !folder.isWritable()) return {};
  return Printer(Destination::Folder, path, /*isMonochrome=*/false);
}

Printer::Printer(Destination destination, std::string port, bool isMonochrome)
    : destination_(destination),
      port_(std::move(port)),
      document_(std::make_shared<Document>()),
      surface_(document_) {
  document_->device = {.size = kPrintable,
                       .pixelsPerInch = {kDotsPerInch, kDotsPerInch},
                       .isPrinter = true,
                       .isMonochrome = isMonochrome};
}

Rect Printer::sheet() const {
  return Rect::At(Point{} - kOffset, kSheet);
}

PrintStatus Printer::StartDoc(std::string_view name) {
  documentName_ = name;
  if (!document_->Begin(name)) return kFailed;
  return {};
}

PrintStatus Printer::StartPage() {
  if (!document_->StartPage()) return kFailed;
  return {};
}

void Printer::EndPage() {
  document_->pageOpen = false;
}

bool Printer::IsPageOpen() const {
  return document_->pageOpen;
}

PrintStatus Printer::EndDoc() {
  const std::optional<QByteArray> pdf = document_->Finish();
  if (!pdf) return kFailed;
  failureReason_.clear();
  if (destination_ == Destination::Queue) {
    return SendToQueue(port_, documentName_, *pdf, failureReason_);
  }
  const sys::IoStatus saved = SaveInFolder(port_, documentName_, pdf->toStdString());
  if (saved) return {};
  const bool isFull = saved.error() == std::errc::no_space_on_device;
  return sys::Unexpected{isFull ? PrintError::OutOfDisk : PrintError::Failed};
}

}  // namespace gui
