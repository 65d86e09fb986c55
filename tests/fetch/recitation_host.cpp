/*
 * Starts recitation_host.py as a child process on loopback and talks to it only through files in a
 * temporary folder: a root it serves from, a faults file it reads, a log it writes, and a port
 * file it writes once listening. The constructor waits for the port file; put() and setFaults()
 * change what later requests get, and requests() reads the log back.
 */
#include "recitation_host.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QThread>
#include <filesystem>
#include <fstream>

namespace hifz::testing {

RecitationHost::RecitationHost(double bytesPerSecond, int delayMs) {
  const QString portFile = dir_.filePath("port");
  process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process_.start("python3", {HIFZ_RECITATION_HOST, "--root", dir_.filePath("root"), "--faults",
                             dir_.filePath("faults.json"), "--log", dir_.filePath("log"),
                             "--port-file", portFile, "--rate", QString::number(bytesPerSecond),
                             "--delay", QString::number(delayMs)});
  QElapsedTimer clock;
  clock.start();
  // Waits up to ten seconds in 10 ms steps, stopping early if the child has exited; url_ stays
  // empty when no port file can be read, which callers test with url().isEmpty().
  while (!QFile::exists(portFile) && clock.elapsed() < 10000 &&
         process_.state() != QProcess::NotRunning) {
    QThread::msleep(10);
  }
  QFile port(portFile);
  if (port.open(QIODevice::ReadOnly))
    url_ = QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(QString::fromLatin1(port.readAll())));
}

RecitationHost::~RecitationHost() {
  // Killed, then waited for, so the child has ended before the temporary folder it uses is
  // removed.
  process_.kill();
  process_.waitForFinished();
}

void RecitationHost::put(const std::string& subfolder, const std::string& file,
                         const std::vector<std::uint8_t>& bytes) {
  const std::filesystem::path folder =
      std::filesystem::path(dir_.filePath("root").toStdString()) / "data" / subfolder;
  std::filesystem::create_directories(folder);
  std::ofstream out(folder / file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void RecitationHost::setFaults(const QJsonObject& faults) {
  // Written whole under another name first: the host may read it at any time.
  QFile out(dir_.filePath("faults.json.new"));
  if (!out.open(QIODevice::WriteOnly)) return;
  out.write(QJsonDocument(faults).toJson());
  out.close();
  // Removed first because QFile::rename does not replace an existing file.
  QFile::remove(dir_.filePath("faults.json"));
  QFile::rename(dir_.filePath("faults.json.new"), dir_.filePath("faults.json"));
}

std::vector<HostRequest> RecitationHost::requests() const {
  std::vector<HostRequest> requests;
  QFile log(dir_.filePath("log"));
  if (!log.open(QIODevice::ReadOnly)) return requests;
  while (!log.atEnd()) {
    // One JSON object per line; a line that does not parse gives an empty object, and so a request
    // with empty fields and status 0.
    const QJsonObject line = QJsonDocument::fromJson(log.readLine()).object();
    requests.push_back(
        {line["file"].toString().toStdString(), line["range"].toString().toStdString(),
         line["fault"].toString().toStdString(), line["status"].toInt(), line["arrived"].toInt()});
  }
  return requests;
}

}  // namespace hifz::testing
