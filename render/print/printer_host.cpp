/*
 * Reads a stored script line by line and draws finished lines down the page on the job's printer.
 * Positions are byte offsets in the script, and reading a line leaves the store's position at the
 * start of the next one, so a loop can note it and seek back.
 */
#include "render/print/printer_host.h"

#include "engine/expression/report_error.h"

namespace krv {
namespace {

constexpr int kLinesPerInch = 6;
constexpr int kCharactersPerInch = 10;
constexpr size_t kReadSize = 128;

gui::Font FindPrinterFont(const gui::DeviceInfo& device, const TestText& text) {
  // At 600 pixels an inch this gives a height of -100 and a width of 60.
  return {.height = -device.pixelsPerInch.height / kLinesPerInch,
          .width = device.pixelsPerInch.width / kCharactersPerInch,
          .characterSet = text.TestCharacterSet,
          .pitch = gui::FontPitch::Fixed,
          .family = gui::FontFamily::Modern};
}

}  // namespace

PrinterHost::PrinterHost(ObjectHandle& script, PrintJob& job, const TestText& text)
    : script_(script), job_(job), isOem_(!text.TestCharsetActive) {
  gui::Surface& surface = job.printer().surface();
  surface.font = FindPrinterFont(surface.device(), text);
  surface.opaqueBackground = false;
  // Metrics are read after the font is set, as they depend on it.
  lineHeight_ = std::min(-surface.font.height, surface.Metrics().height);
}

Result<std::optional<std::string>> PrinterHost::ReadLine() {
  Result<std::string> line = ReadScriptLine();
  if (!line) {
    readError_ = line.error().value;
    return Fail(Message::CannotReadReport);
  }
  // A blank line still has its line end here, so empty text means the end alone.
  if (line->empty()) return std::nullopt;
  if (line->ends_with('\n')) line->resize(line->size() - (line->ends_with("\r\n") ? 2 : 1));
  return *std::move(line);
}

// With its line end; empty at the end of the script.
Result<std::string> PrinterHost::ReadScriptLine() {
  const int32_t start = script_.position();
  std::string line;
  while (true) {
    const std::string piece = TRY(script_.ReadObject(kReadSize));
    const size_t lineFeed = piece.find('\n');
    if (lineFeed != std::string::npos) {
      line += piece.substr(0, lineFeed + 1);
      // Reading in blocks runs past the line: for a 4-byte line at 200 the position goes back to
      // 204.
      TRY(script_.SeekObject(start + static_cast<int32_t>(line.size())));
      return line;
    }
    line += piece;
    if (piece.size() < kReadSize) return line;
  }
}

Status PrinterHost::Seek(int32_t position) {
  if (!script_.SeekObject(position)) return Fail(ReportError::Seek);
  return {};
}

Result<bool> PrinterHost::Exec(std::string_view, std::string_view) {
  return Fail(Message::InternalError);
}

Status PrinterHost::PutLine(std::string_view text) {
  if (!job_.printer().IsPageOpen()) {
    TRY(job_.StartPage());
    // A new page starts at the top again, whatever height the last one reached.
    y_ = 0;
  }
  job_.printer().surface().TextOut({0, y_}, isOem_ ? sys::OemToAnsi(text) : std::string(text));
  y_ += lineHeight_;
  return {};
}

Status PrinterHost::EndPage() {
  job_.EndPage();
  return {};
}

}  // namespace krv
