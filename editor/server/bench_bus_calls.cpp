// Benchmark of the embedding server as containers meet it (never part of the
// test suite): starts VEMO -Embedding on a bus of its own, opens three objects
// whose windows carry the longest names the server takes, times the calls a
// container makes while those windows are shown, then fills the server to its
// stored-bytes limit, and prints the slowest and median calls and the server's
// resident memory. Run it on a display to include the painting of the titles.
//
//   vemo_bench_bus_calls VEMO
#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusObjectPath>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "editor/core/edit_buffer.h"
#include "editor/server/document_class.h"
#include "editor/server/editor_server_test_support.h"

using namespace vemo;

namespace {

long residentMegabytes(qint64 pid) {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong() / 1024;
  }
  return -1;
}

struct Timing {
  const char* call;
  std::vector<double> milliseconds;
};

void printTiming(Timing& timing) {
  std::sort(timing.milliseconds.begin(), timing.milliseconds.end());
  std::printf("  %-28s median %7.2f ms  slowest %7.2f ms  (%zu calls)\n", timing.call,
              timing.milliseconds[timing.milliseconds.size() / 2], timing.milliseconds.back(),
              timing.milliseconds.size());
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: vemo_bench_bus_calls VEMO\n");
    return 2;
  }
  PrivateBus bus;
  if (!bus.isRunning()) {
    std::fprintf(stderr, "no dbus-daemon\n");
    return 1;
  }
  const QDBusConnection client = bus.connect(QStringLiteral("client"));
  QProcess server;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
  server.setProcessEnvironment(environment);
  server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  server.start(QString::fromLocal8Bit(argv[1]), {QStringLiteral("-Embedding")});
  if (!server.waitForStarted(5000)) return 1;
  for (int i = 0;
       i < 100 && !client.interface()->isServiceRegistered(QLatin1String(kServiceName)).value();
       ++i)
    QThread::msleep(50);

  const auto call = [&client](const QString& path, const char* member,
                              const QVariantList& arguments = {}) {
    const char* interface = path == QLatin1String(kServerPath) ? kServerInterface : kItemInterface;
    return callServer(client, path, interface, QString::fromLatin1(member), arguments);
  };
  const auto create = [&call] {
    return qvariant_cast<QDBusObjectPath>(
               call(QLatin1String(kServerPath), "CreateObject").arguments().value(0))
        .path();
  };
  std::printf("server resident at start: %ld MiB\n", residentMegabytes(server.processId()));

  // Keeps the server running while the others come and go.
  const QString keeper = create();
  // Three open objects at a time, titled with short names and then with the
  // longest names taken (wide letters draw slowest); each set is timed.
  QElapsedTimer timer;
  for (const qsizetype length : {qsizetype{2}, static_cast<qsizetype>(kMaxHostNameBytes)}) {
    const QString longName(length, u'W');
    QStringList open;
    for (int i = 0; i < 3; ++i) {
      open << create();
      call(open.back(), "SetHostNames", {longName, longName});
      call(open.back(), "SetData", {QByteArray("select a, b from t where x = 1;\n")});
      call(open.back(), "Open");
    }
    std::vector<Timing> timings;
    for (const char* name : {"GetExtent", "GetData", "SetHostNames", "SetData (shown again)",
                             "Open (brought forward)"})
      timings.push_back({name, {}});
    for (int round = 0; round < 100; ++round) {
      const QString& path = open.at(round % open.size());
      const QString name = longName.left(length - 1) + QChar(u'0' + round % 10);
      const QVariantList arguments[] = {{1u}, {}, {name, name}, {QByteArray("select 1;\n")}, {}};
      const char* members[] = {"GetExtent", "GetData", "SetHostNames", "SetData", "Open"};
      for (std::size_t i = 0; i < timings.size(); ++i) {
        timer.start();
        const QDBusMessage answer = call(path, members[i], arguments[i]);
        timings[i].milliseconds.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (answer.type() != QDBusMessage::ReplyMessage) {
          std::fprintf(stderr, "%s failed: %s\n", members[i], qPrintable(answer.errorMessage()));
          return 1;
        }
      }
    }
    std::printf("calls with three windows titled by %lld-byte names:\n",
                static_cast<long long>(length));
    for (Timing& timing : timings) printTiming(timing);
    if (length == static_cast<qsizetype>(kMaxHostNameBytes)) {
      const QDBusMessage refused = call(open.front(), "SetHostNames", {longName + u'W', longName});
      std::printf("a %lld-byte name: %s\n", static_cast<long long>(length + 1),
                  qPrintable(refused.errorName()));
    }
    for (const QString& path : open) call(path, "Close");
  }

  // The stored-bytes limit: full objects until the next is refused.
  QByteArray full(static_cast<qsizetype>(kEditBufferLimit) - 2, 'x');
  full += '\n';
  int stored = 0;
  QString last;
  timer.start();
  for (;;) {
    last = create();
    const QDBusMessage answer = call(last, "SetData", {full});
    if (answer.type() != QDBusMessage::ReplyMessage) {
      std::printf("object %d of %.1f MiB: %s (%s)\n", stored + 1, double(full.size()) / (1 << 20),
                  qPrintable(answer.errorName()), qPrintable(answer.errorMessage()));
      break;
    }
    ++stored;
  }
  std::printf("%d objects stored in %.1f s; server resident: %ld MiB\n", stored,
              double(timer.elapsed()) / 1000, residentMegabytes(server.processId()));

  server.terminate();
  server.waitForFinished(5000);
  return 0;
}
