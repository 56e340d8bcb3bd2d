// Printing. A document is made as a PDF in memory and handed over whole, to a folder or to a CUPS
// queue, so one that is abandoned leaves nothing behind.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/gui/surface.h"
#include "platform/system/expected.h"

namespace gui {

struct PrinterIdentity {
  std::string name;
  std::string driver;  // "pdf" or "cups"
  std::string port;    // the folder, or the queue
};

// The value `device` of section [windows] in WIN.INI; nothing when it is missing or empty.
std::optional<PrinterIdentity> DefaultPrinter();

// The numbers that messages show.
enum class PrintError { Failed = -1, OutOfDisk = -4 };
using PrintStatus = sys::Expected<void, PrintError>;

// For one document, in portrait.
class Printer {
 public:
  // Nothing when a part of the identity is empty, or the folder or queue cannot be reached.
  static std::optional<Printer> CreatePrinterDC(const PrinterIdentity& identity);

  // Over the printable area. It always measures, and draws between StartPage and EndPage.
  Surface& surface() { return surface_; }
  // The whole sheet, in the surface's coordinates.
  Rect sheet() const;

  // A file is named after the document, and never replaces another.
  PrintStatus StartDoc(std::string_view name);
  PrintStatus StartPage();
  void EndPage();
  bool IsPageOpen() const;
  PrintStatus EndDoc();
  // What the print system said when EndDoc failed, in its words; empty when it said nothing.
  const std::string& failureReason() const { return failureReason_; }

 private:
  class Document;
  enum class Destination { Folder, Queue };

  Printer(Destination destination, std::string port, bool isMonochrome);

  Destination destination_;
  std::string port_;
  std::string documentName_;
  std::string failureReason_;
  std::shared_ptr<Document> document_;
  Surface surface_;
};

}  // namespace gui
