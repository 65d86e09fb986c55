#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace hifz::testing {

/// A sound server of the test's own, with the one device a module makes (a
/// null source unless told), ended by end() or when the test is.
class PrivateSoundServer {
 public:
  explicit PrivateSoundServer(
      const QString& device = "module-null-source source_name=private_microphone");
  ~PrivateSoundServer() { end(); }
  PrivateSoundServer(const PrivateSoundServer&) = delete;
  PrivateSoundServer& operator=(const PrivateSoundServer&) = delete;

  /// Whether it answers on its socket.
  bool started() const;
  /// As PULSE_SERVER names it.
  std::string address() const;
  /// Stops the server's process, alive but answering nothing, until the
  /// returned thread lets it go on after `span`.
  std::jthread stopFor(std::chrono::milliseconds span);
  void end();

 private:
  QString socket() const { return folder_.filePath("sound"); }

  QTemporaryDir folder_;
  QProcess server_;
};

/// Runs `connect` with PULSE_SERVER set to `address`, then puts it back; what
/// connects meanwhile stays on that server.
template <typename Connect>
auto onServer(const std::string& address, Connect connect) {
  const std::string saved = std::getenv("PULSE_SERVER") ? std::getenv("PULSE_SERVER") : "";
  setenv("PULSE_SERVER", address.c_str(), 1);
  auto connected = connect();
  setenv("PULSE_SERVER", saved.c_str(), 1);
  return connected;
}

}  // namespace hifz::testing
