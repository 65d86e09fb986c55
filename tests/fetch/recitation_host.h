#pragma once

#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <cstdint>
#include <string>
#include <vector>

namespace hifz::testing {

/// One request the host answered.
struct HostRequest {
  std::string file;
  std::string range;  // "bytes=N-", or empty
  std::string fault;
  int status = 0;
  int arrived = 0;  // its place among the requests as they came
};

/// recitation_host.py on loopback, serving the files put into it, laid out
/// as the public host: data/<subfolder>/SSSVVV.mp3.
class RecitationHost {
 public:
  /// Sends at most `bytesPerSecond` on each connection (0: as fast as it
  /// can), each answer `delayMs` after its request.
  explicit RecitationHost(double bytesPerSecond = 0, int delayMs = 0);
  ~RecitationHost();

  /// "http://127.0.0.1:<port>/", or empty when the host did not start.
  QUrl url() const { return url_; }
  void put(const std::string& subfolder, const std::string& file,
           const std::vector<std::uint8_t>& bytes);
  /// The faults of each file by name, as recitation_host.py reads them.
  void setFaults(const QJsonObject& faults);
  /// In the order they were answered.
  std::vector<HostRequest> requests() const;

 private:
  QTemporaryDir dir_;
  QProcess process_;
  QUrl url_;
};

}  // namespace hifz::testing
