#pragma once

#include <QObject>
#include <QProgressDialog>
#include <QThread>
#include <memory>
#include <string>

#include "platform/diagnostics.h"
#include "platform/progress_files.h"

namespace hifz {

/// Qt's own file chooser, in Arabic, for the file; the practice log at `log`
/// written to it or added to from it (progress_transfer.h). An import reads
/// the file on a thread of its own, behind a window that shows it goes on;
/// the program's windows keep drawing meanwhile. Why a file was refused goes
/// to `diagnostics`.
class QtProgressFiles final : public ProgressFiles {
 public:
  QtProgressFiles(std::string log, Diagnostics& diagnostics);
  /// Waits for an import still going on.
  ~QtProgressFiles() override;
  QtProgressFiles(const QtProgressFiles&) = delete;
  QtProgressFiles& operator=(const QtProgressFiles&) = delete;

  TransferResult exportToChosenFile() override;
  void importFromChosenFile(std::function<void(TransferResult)> done) override;

 private:
  std::string log_;
  Diagnostics& diagnostics_;
  // What the import's end is told on: the thread that made this.
  QObject receiver_;
  std::unique_ptr<QThread> importing_;
  std::unique_ptr<QProgressDialog> shown_;
};

}  // namespace hifz
