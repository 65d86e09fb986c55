/*
 * Runs a pulseaudio daemon of the test's own, with its home and runtime folders inside a temporary
 * folder and anonymous access on a unix socket there. started() checks that socket, address()
 * names it for PULSE_SERVER, stopFor freezes the process with SIGSTOP for a span, and end kills
 * it.
 */
#include "private_sound_server.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QThread>
#include <csignal>

namespace hifz::testing {

PrivateSoundServer::PrivateSoundServer(const QString& device) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // With HOME and XDG_RUNTIME_DIR pointing at the temporary folder, the daemon's state and sockets
  // stay out of the user's own.
  environment.insert("HOME", folder_.path());
  environment.insert("XDG_RUNTIME_DIR", folder_.path());
  server_.setProcessEnvironment(environment);
  server_.start(
      "pulseaudio",
      {"-n", "--daemonize=no", "--exit-idle-time=-1", "--log-target=stderr", "--log-level=error",
       "--load=module-native-protocol-unix auth-anonymous=1 socket=" + socket(),
       "--load=" + device});
  // Polls every 20 ms for up to 5 s. If the socket never appears, the constructor still returns,
  // and started() then reports false.
  QElapsedTimer waited;
  waited.start();
  while (!started() && waited.elapsed() < 5000) QThread::msleep(20);
}

bool PrivateSoundServer::started() const { return QFileInfo::exists(socket()); }

std::string PrivateSoundServer::address() const { return ("unix:" + socket()).toStdString(); }

std::jthread PrivateSoundServer::stopFor(std::chrono::milliseconds span) {
  const auto process = static_cast<pid_t>(server_.processId());
  ::kill(process, SIGSTOP);
  // The process stays stopped until this thread sends SIGCONT. A jthread joins when destroyed, so
  // dropping the returned thread blocks until the server has been resumed.
  return std::jthread([process, span] {
    std::this_thread::sleep_for(span);
    ::kill(process, SIGCONT);
  });
}

void PrivateSoundServer::end() {
  server_.kill();
  // Waits for the killed process to finish, so nothing of it outlasts the call or the destructor
  // that makes it.
  server_.waitForFinished();
}

}  // namespace hifz::testing
