// Feeds a print script to the report interpreter, and prints the lines that come of it.
#pragma once

#include "engine/common/chkchar.h"
#include "engine/store/object_store.h"
#include "render/print/print_job.h"
#include "render/report/report_host.h"

namespace krv {

class PrinterHost : public ReportHost {
 public:
  // Gives the job's printer its fixed-pitch font.
  PrinterHost(ObjectHandle& script, PrintJob& job, const TestText& text);

  Result<std::optional<std::string>> ReadLine() override;
  std::optional<int32_t> Tell() override { return script_.position(); }
  Status Seek(int32_t position) override;
  // A script has no formatting codes.
  std::optional<size_t> StepControlCode(std::string_view, size_t position) const override {
    return position + 1;
  }
  Result<bool> Exec(std::string_view, std::string_view) override;
  Status PutLine(std::string_view text) override;
  Status EndPage() override;
  AbortRequest AbortPending() override { return AbortRequest::None; }

  // The store's code, once ReadLine has failed with CannotReadReport.
  int readError() const { return readError_; }

 private:
  Result<std::string> ReadScriptLine();

  ObjectHandle& script_;
  PrintJob& job_;
  bool isOem_;
  int lineHeight_ = 0;
  int y_ = 0;
  int readError_ = 0;
};

}  // namespace krv
