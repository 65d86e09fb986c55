#include "platform/qt_progress_files.h"

#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <utility>
#include <variant>
#include <vector>

#include "platform/progress_transfer.h"

namespace hifz {
namespace {

QString choose(QFileDialog::AcceptMode mode) {
  QFileDialog chooser(nullptr, {}, QDir::homePath());
  // Qt's own chooser, not the desktop's: its words follow the program's locale.
  chooser.setOption(QFileDialog::DontUseNativeDialog);
  chooser.setOption(QFileDialog::HideNameFilterDetails);
  chooser.setAcceptMode(mode);
  chooser.setNameFilters({QStringLiteral("تقدم الحفظ (*.hifz)"), QStringLiteral("كل الملفات (*)")});
  if (mode == QFileDialog::AcceptSave) {
    chooser.setFileMode(QFileDialog::AnyFile);
    chooser.setDefaultSuffix(QStringLiteral("hifz"));
    chooser.selectFile("hifz-progress-" + QDate::currentDate().toString(Qt::ISODate) + ".hifz");
  } else {
    chooser.setFileMode(QFileDialog::ExistingFile);
  }
  if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) return {};
  return chooser.selectedFiles().front();
}

// What the import's thread found, read once the thread has ended.
struct Outcome final : Diagnostics {
  void report(const std::string& line) override { lines.push_back(line); }
  std::vector<std::string> lines;
  std::variant<ImportCounts, std::string> result;
};

// A window that the import goes on, with no way to stop it (it is bounded
// in time), above every window of the program so none takes a click meanwhile.
std::unique_ptr<QProgressDialog> importWindow() {
  auto window = std::make_unique<QProgressDialog>(QStringLiteral("يُقرأ الملف ويُضاف إلى تقدمك…"),
                                                  QString(), 0, 0);
  window->setWindowTitle(QStringLiteral("نقل التقدم"));
  window->setWindowModality(Qt::ApplicationModal);
  window->setMinimumDuration(0);
  window->setAutoReset(false);
  window->setAutoClose(false);
  window->show();
  return window;
}

}  // namespace

QtProgressFiles::QtProgressFiles(std::string log, Diagnostics& diagnostics)
    : log_(std::move(log)), diagnostics_(diagnostics) {}

QtProgressFiles::~QtProgressFiles() {
  if (importing_) importing_->wait();
}

TransferResult QtProgressFiles::exportToChosenFile() {
  const QString file = choose(QFileDialog::AcceptSave);
  if (file.isEmpty()) return TransferResult::NoFileChosen;
  const std::string error = exportProgress(log_, file.toStdString(), diagnostics_);
  if (error.empty()) return TransferResult::Done;
  diagnostics_.report(error);
  return TransferResult::Refused;
}

void QtProgressFiles::importFromChosenFile(std::function<void(TransferResult)> done) {
  // One import at a time: the window of the one going on may have been
  // closed by the learner.
  const QString file = importing_ ? QString() : choose(QFileDialog::AcceptOpen);
  if (file.isEmpty()) return done(TransferResult::NoFileChosen);
  auto outcome = std::make_shared<Outcome>();
  importing_.reset(QThread::create([log = log_, file = file.toStdString(), outcome] {
    outcome->result = importProgress(log, file, *outcome);
  }));
  QObject::connect(importing_.get(), &QThread::finished, &receiver_,
                   [this, outcome, done = std::move(done)] {
                     importing_->wait();
                     importing_.reset();
                     shown_.reset();
                     for (const std::string& line : outcome->lines) diagnostics_.report(line);
                     if (const auto* why = std::get_if<std::string>(&outcome->result)) {
                       diagnostics_.report(*why);
                       return done(TransferResult::Refused);
                     }
                     done(TransferResult::Done);
                   });
  shown_ = importWindow();
  importing_->start();
}

}  // namespace hifz
