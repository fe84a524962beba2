// The document server on a bus of the test's own, driven by a peer in the
// same process: the object's window with Beautify and Update, the close
// question, release of abandoned objects, errors, and the program's start-up
// as a server.
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QtTest>
#include <iostream>
#include <sstream>

#include "editor/core/edit_buffer.h"
#include "editor/core/editor_core_test_support.h"
#include "editor/server/document_class.h"
#include "editor/server/document_server.h"
#include "editor/server/editor_server_test_support.h"
#include "editor/server/registration.h"
#include "editor/server/server_role.h"
#include "editor/ui/main_frame.h"
#include "editor/ui/vemo_app.h"
#include "editor/ui/vemo_doc.h"
#include "editor/ui/vemo_view.h"
#include "engine/format_engine.h"

using namespace vemo;

// The bus signals of the objects, as a container receives them.
class ContainerLog : public QObject {
  Q_OBJECT

 public:
  QList<QPair<QString, QByteArray>> updates;
  QStringList closes;

 public slots:
  void onUpdated(const QByteArray& bytes, const QDBusMessage& message) {
    updates.append({message.path(), bytes});
  }
  void onClosed(const QDBusMessage& message) { closes.append(message.path()); }
};

class TestDocumentBus : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void beautifiedTextReachesTheContainerOnUpdateAndCtrlS();
  void closingAChangedObjectsWindowAsksToUpdate_data();
  void closingAChangedObjectsWindowAsksToUpdate();
  void abandonedObjectIsReleasedAfterItsTimeout();
  void badCallsGetErrorsAndTheServerRuns();
  void embeddingStartServesHiddenAndEndsWithItsLastObject();
  void containerStartWithoutACallEnds();
  void secondStartsAndStartsWithoutABus();

 private:
  QDBusMessage call(const QString& path, const char* interface, const QString& member,
                    const QVariantList& args = {}) {
    return callServer(m_peer, path, interface, member, args);
  }
  QString createObject();
  void startServer();

  std::unique_ptr<QTemporaryDir> m_dir;
  std::unique_ptr<PrivateBus> m_bus;
  QDBusConnection m_peer{QString()};
  RecordingPrompter m_prompter;
  std::unique_ptr<CMainFrame> m_frame;
  std::unique_ptr<ServerRole> m_role;
  std::unique_ptr<ContainerLog> m_log;
  int m_connections = 0;
};

void TestDocumentBus::init() {
  m_dir = std::make_unique<QTemporaryDir>();
  qputenv("VEMO_PROFILE_DIR", m_dir->path().toLocal8Bit());
  qputenv("XDG_DATA_HOME", m_dir->filePath("data").toLocal8Bit());
  format_options() = FormatOptions{};
  m_prompter = RecordingPrompter{};
  // A log of its own per test: a signal still on its way from the last test goes nowhere.
  m_log = std::make_unique<ContainerLog>();
  m_bus = std::make_unique<PrivateBus>();
  QVERIFY(m_bus->isRunning());
  m_peer = m_bus->connect(QStringLiteral("peer%1").arg(++m_connections));
  QVERIFY(m_peer.isConnected());
  QVERIFY(m_peer.connect(QString(), QString(), QLatin1String(kItemInterface), "Updated",
                         m_log.get(), SLOT(onUpdated(QByteArray, QDBusMessage))));
  QVERIFY(m_peer.connect(QString(), QString(), QLatin1String(kItemInterface), "Closed", m_log.get(),
                         SLOT(onClosed(QDBusMessage))));
}

void TestDocumentBus::startServer() {
  m_frame = std::make_unique<CMainFrame>(m_prompter);
  QVERIFY(m_frame->create());
  m_role = std::make_unique<ServerRole>(
      *m_frame, m_bus->connect(QStringLiteral("server%1").arg(++m_connections)), StartMode::Normal);
  QVERIFY(m_role->start());
}

void TestDocumentBus::cleanup() {
  m_role.reset();
  m_frame.reset();
  m_peer = QDBusConnection(QString());
  m_bus.reset();
  m_log.reset();
}

QString TestDocumentBus::createObject() {
  const QDBusMessage reply =
      call(QLatin1String(kServerPath), kServerInterface, QStringLiteral("CreateObject"));
  if (reply.type() != QDBusMessage::ReplyMessage) return QString();
  return qvariant_cast<QDBusObjectPath>(reply.arguments().value(0)).path();
}

void TestDocumentBus::beautifiedTextReachesTheContainerOnUpdateAndCtrlS() {
  startServer();
  const QString path = createObject();
  QVERIFY(!path.isEmpty());
  const QByteArray original = "select a, b from t where x = 1 and y = 2;\n";
  QCOMPARE(
      call(path, kItemInterface, "SetHostNames", {QStringLiteral("Reports"), QStringLiteral("Q1")})
          .type(),
      QDBusMessage::ReplyMessage);
  QCOMPARE(call(path, kItemInterface, "SetData", {original}).type(), QDBusMessage::ReplyMessage);
  // Created hidden: no window until Open.
  QVERIFY(m_frame->documents().isEmpty());
  QCOMPARE(call(path, kItemInterface, "Open").type(), QDBusMessage::ReplyMessage);
  QVERIFY(m_frame->isVisible());
  CVemoDoc* doc = m_frame->activeDocument();
  QVERIFY(doc && doc->embeddedObject());
  QCOMPARE(doc->title(), QStringLiteral("Sql1 in Q1"));
  QCOMPARE(m_frame->menuResource(), kMenuEmbedded);

  m_frame->runCommand(ID_BEAUTIFY);
  const QByteArray beautified = doc->view()->fileBytes();
  QVERIFY(beautified != original);
  QVERIFY(beautified.startsWith("SELECT"));
  // Lines end as they came from the container.
  QVERIFY(!beautified.contains('\r'));
  QVERIFY(m_log->updates.isEmpty());
  m_frame->runCommand(ID_FILE_UPDATE);
  QTRY_COMPARE(m_log->updates.size(), 1);
  QCOMPARE(m_log->updates.at(0).first, path);
  QCOMPARE(m_log->updates.at(0).second, beautified);
  QCOMPARE(call(path, kItemInterface, "GetData").arguments().value(0).toByteArray(), beautified);

  // Undo works in the window; Ctrl+S sends the text as it is then.
  m_frame->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(m_frame.get()));
  QTest::keyClicks(doc->view(), "-- ");
  QTest::keyClick(doc->view(), Qt::Key_S, Qt::ControlModifier);
  QTRY_COMPARE(m_log->updates.size(), 2);
  QCOMPARE(m_log->updates.at(1).second, "-- " + beautified);
  QVERIFY(m_log->closes.isEmpty());
}

void TestDocumentBus::closingAChangedObjectsWindowAsksToUpdate_data() {
  QTest::addColumn<PromptAnswer>("answer");
  QTest::newRow("Yes") << PromptAnswer::Yes;
  QTest::newRow("No") << PromptAnswer::No;
  QTest::newRow("Cancel") << PromptAnswer::Cancel;
}

void TestDocumentBus::closingAChangedObjectsWindowAsksToUpdate() {
  QFETCH(PromptAnswer, answer);
  startServer();
  const QString path = createObject();
  call(path, kItemInterface, "SetHostNames", {QStringLiteral("Reports"), QStringLiteral("Q1")});
  call(path, kItemInterface, "SetData", {QByteArray("select 1;")});
  call(path, kItemInterface, "Open");
  CVemoDoc* doc = m_frame->activeDocument();
  QVERIFY(doc);
  QTest::keyClicks(doc->view(), "x");
  m_prompter.setAnswer("embedded.update", answer);
  m_frame->runCommand(ID_FILE_CLOSE);
  QCOMPARE(m_prompter.ids(), std::vector<std::string>{"embedded.update"});
  QCOMPARE(m_prompter.prompts().front().text, std::string("Update Q1 before closing the object?"));

  if (answer == PromptAnswer::Cancel) {
    QCOMPARE(m_frame->documents().size(), 1);
    QVERIFY(m_role->server().object(path)->isOpen());
  } else {
    QTRY_VERIFY(m_frame->documents().isEmpty());
    QTRY_VERIFY(!m_role->server().object(path)->isOpen());
  }
  // Yes sends the changes first; No drops them; either way the object lives on.
  const QByteArray stored = answer == PromptAnswer::Yes ? "xselect 1;" : "select 1;";
  QCOMPARE(call(path, kItemInterface, "GetData").arguments().value(0).toByteArray(), stored);
  QCOMPARE(m_log->updates.size(), answer == PromptAnswer::Yes ? 1 : 0);

  // Closed comes once, when the container closes the object, not when its window went.
  QVERIFY(m_log->closes.isEmpty());
  QCOMPARE(call(path, kItemInterface, "Close").type(), QDBusMessage::ReplyMessage);
  QTRY_COMPARE(m_log->closes, QStringList{path});
  QTest::qWait(100);
  QCOMPARE(m_log->closes, QStringList{path});
}

void TestDocumentBus::abandonedObjectIsReleasedAfterItsTimeout() {
  startServer();
  m_role->server().setAbandonTimeout(std::chrono::milliseconds(300));
  QString hidden;
  QString open;
  {
    // The client's last reference goes before it leaves the bus.
    const QDBusConnection creator = m_bus->connect(QStringLiteral("creator"));
    const auto create = [&creator] {
      const QDBusMessage reply =
          callServer(creator, QLatin1String(kServerPath), kServerInterface, "CreateObject");
      return qvariant_cast<QDBusObjectPath>(reply.arguments().value(0)).path();
    };
    hidden = create();
    open = create();
    QCOMPARE(callServer(creator, open, kItemInterface, "Open").type(), QDBusMessage::ReplyMessage);
  }
  // One whose creator stays on the bus is kept.
  const QString kept = createObject();
  m_bus->disconnect(QStringLiteral("creator"));

  // Leaving the bus alone releases nothing: another client may go on calling.
  QTest::qWait(100);
  QCOMPARE(call(hidden, kItemInterface, "GetExtent", {1u}).type(), QDBusMessage::ReplyMessage);
  QTRY_VERIFY_WITH_TIMEOUT(!m_role->server().object(hidden), 5000);
  QTRY_COMPARE(m_log->closes, QStringList{hidden});
  QCOMPARE(call(hidden, kItemInterface, "GetData").errorName(), QLatin1String(kErrorUnknownObject));
  QVERIFY(m_role->server().object(open));
  QVERIFY(m_role->server().object(kept));

  // Once its window closes, the open one is abandoned too.
  m_frame->runCommand(ID_FILE_CLOSE);
  QTRY_VERIFY_WITH_TIMEOUT(!m_role->server().object(open), 5000);
  QTest::qWait(400);
  QVERIFY(m_role->server().object(kept));
}

void TestDocumentBus::badCallsGetErrorsAndTheServerRuns() {
  startServer();
  const QString path = createObject();
  QCOMPARE(call(path, kItemInterface, "SetData", {QByteArray("select 1;\r\n")}).type(),
           QDBusMessage::ReplyMessage);

  // Too large, each refused with TooLarge, and the object keeps what it had: a
  // text an editor window cannot hold (its LF line ends counted as CR LF), a
  // container name over 4096 bytes, and bytes that would take the objects
  // together past the server's limit (made small here).
  const QByteArray lines(static_cast<qsizetype>(kEditBufferLimit / 2) + 1, '\n');
  const struct {
    const char* member;
    QVariantList arguments;
    QString text;
  } refusals[] = {
      {"SetData", {lines}, QStringLiteral("The file is too large to open.")},
      {"SetHostNames",
       {QString(4097, u'a'), QStringLiteral("Q1")},
       QStringLiteral("A container's name takes at most 4096 bytes.")},
      {"SetHostNames",
       {QStringLiteral("Reports"), QString(4097, u'a')},
       QStringLiteral("A container's name takes at most 4096 bytes.")},
      {"SetData",
       {QByteArray(101, 'x')},
       QStringLiteral("The embedded objects together would take more than 100 bytes.")},
  };
  QCOMPARE(
      call(path, kItemInterface, "SetHostNames", {QStringLiteral("Reports"), QStringLiteral("Q1")})
          .type(),
      QDBusMessage::ReplyMessage);
  m_role->server().setStoredBytesLimit(100);
  for (const auto& refusal : refusals) {
    const QDBusMessage answer = call(path, kItemInterface, refusal.member, refusal.arguments);
    QCOMPARE(answer.errorName(), QLatin1String(kErrorTooLarge));
    QCOMPARE(answer.errorMessage(), refusal.text);
  }
  m_role->server().setStoredBytesLimit(kMaxStoredBytes);
  QCOMPARE(call(path, kItemInterface, "GetData").arguments().value(0).toByteArray(),
           QByteArray("select 1;\r\n"));
  EmbeddedObject* object = m_role->server().object(path);
  QCOMPARE(object->containerApp() + " " + object->containerObject(), QStringLiteral("Reports Q1"));

  const QDBusMessage extent = call(path, kItemInterface, "GetExtent", {1u});
  QCOMPARE(extent.arguments(), (QVariantList{3000, 3000}));
  QCOMPARE(call(path, kItemInterface, "GetExtent", {2u}).errorName(),
           QLatin1String(kErrorNotSupported));
  QCOMPARE(call(path, kItemInterface, "SetData", {QStringLiteral("text")}).errorName(),
           QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"));
  QCOMPARE(call(QStringLiteral("/Vemo/Document/99"), kItemInterface, "GetData").errorName(),
           QLatin1String(kErrorUnknownObject));

  // What the server stores, an editor window shows: lines filling a window
  // to the last byte once their LF line ends count as CR LF.
  const QString big = createObject();
  // Each line takes 80 bytes there.
  const QByteArray line = QByteArray(78, 'x') + '\n';
  const QByteArray full = line.repeated(static_cast<qsizetype>(kEditBufferLimit / 80)) +
                          QByteArray(static_cast<qsizetype>(kEditBufferLimit % 80), 'y');
  QCOMPARE(call(big, kItemInterface, "SetData", {full}).type(), QDBusMessage::ReplyMessage);
  QCOMPARE(call(big, kItemInterface, "Open").type(), QDBusMessage::ReplyMessage);
  QCOMPARE(m_frame->documents().size(), 1);
  QCOMPARE(m_frame->activeView()->textLength(), kEditBufferLimit);
  QCOMPARE(call(big, kItemInterface, "SetData", {full + 'y'}).errorName(),
           QLatin1String(kErrorTooLarge));
  QCOMPARE(call(big, kItemInterface, "Close").type(), QDBusMessage::ReplyMessage);

  // A closed object is gone for good.
  QCOMPARE(call(path, kItemInterface, "Close").type(), QDBusMessage::ReplyMessage);
  QTRY_COMPARE(m_log->closes, (QStringList{big, path}));
  for (const char* member : {"GetData", "Open", "Close"}) {
    QCOMPARE(call(path, kItemInterface, member).errorName(), QLatin1String(kErrorUnknownObject));
  }

  const QDBusMessage classId =
      call(QLatin1String(kServerPath), "org.freedesktop.DBus.Properties", "Get",
           {QLatin1String(kServerInterface), QStringLiteral("ClassId")});
  QCOMPARE(qvariant_cast<QDBusVariant>(classId.arguments().value(0)).variant().toString(),
           QStringLiteral("{6B0E5A1C-3F4D-4E2B-9C8A-5D7E1F203A41}"));
  const QDBusMessage typeName =
      call(QLatin1String(kServerPath), "org.freedesktop.DBus.Properties", "Get",
           {QLatin1String(kServerInterface), QStringLiteral("TypeName")});
  QCOMPARE(qvariant_cast<QDBusVariant>(typeName.arguments().value(0)).variant().toString(),
           QStringLiteral("Sql Document"));
  QVERIFY(!createObject().isEmpty());
}

void TestDocumentBus::embeddingStartServesHiddenAndEndsWithItsLastObject() {
  CVemoApp app(&m_prompter);
  QVERIFY(app.initInstance({"vemo", "-Embedding"},
                           m_bus->connect(QStringLiteral("app%1").arg(++m_connections))));
  QVERIFY(app.serverRole());
  QVERIFY(!app.mainFrame()->isVisible());
  QVERIFY(app.mainFrame()->documents().isEmpty());
  // Only a user's start registers the program.
  QVERIFY(!QFile::exists(activationFilePath(dataHomeFolder())));

  QSignalSpy finished(app.serverRole(), &ServerRole::finished);
  const QString path = createObject();
  QVERIFY(!path.isEmpty());
  call(path, kItemInterface, "Open");
  QVERIFY(app.mainFrame()->isVisible());
  // The window going hides the frame it alone had shown; the object keeps the program.
  app.mainFrame()->runCommand(ID_FILE_CLOSE);
  QTRY_VERIFY(!app.mainFrame()->isVisible());
  QTest::qWait(50);
  QCOMPARE(finished.count(), 0);
  call(path, kItemInterface, "Close");
  QTRY_COMPARE(finished.count(), 1);

  // Once the user has a document of their own there, the frame stays for it.
  const QString second = createObject();
  call(second, kItemInterface, "Open");
  app.mainFrame()->runCommand(ID_FILE_NEW);
  call(second, kItemInterface, "Close");
  QTRY_COMPARE(app.mainFrame()->documents().size(), 1);
  QTest::qWait(50);
  QVERIFY(app.mainFrame()->isVisible());
  QCOMPARE(finished.count(), 1);
  app.mainFrame()->close();
  QTRY_COMPARE(finished.count(), 2);
}

void TestDocumentBus::containerStartWithoutACallEnds() {
  m_frame = std::make_unique<CMainFrame>(m_prompter);
  QVERIFY(m_frame->create());
  for (const bool called : {false, true}) {
    ServerRole role(*m_frame, m_bus->connect(QStringLiteral("server%1").arg(++m_connections)),
                    StartMode::Embedding);
    role.setFirstCallTimeout(std::chrono::milliseconds(200));
    QSignalSpy finished(&role, &ServerRole::finished);
    QVERIFY(role.start());
    if (called) QVERIFY(!createObject().isEmpty());
    QTest::qWait(500);
    QCOMPARE(finished.count(), called ? 0 : 1);
  }
}

void TestDocumentBus::secondStartsAndStartsWithoutABus() {
  CVemoApp first(&m_prompter);
  QVERIFY(
      first.initInstance({"vemo"}, m_bus->connect(QStringLiteral("app%1").arg(++m_connections))));
  QVERIFY(first.serverRole());
  QVERIFY(first.mainFrame()->isVisible());
  QCOMPARE(first.mainFrame()->documents().size(), 1);
  const QString service = activationFilePath(dataHomeFolder());
  QFile file(service);
  QVERIFY(file.open(QIODevice::ReadOnly));
  QVERIFY(file.readAll().contains("Exec=" + QCoreApplication::applicationFilePath().toUtf8() +
                                  " -Embedding\n"));
  QVERIFY(QFile::exists(desktopEntryPath(dataHomeFolder())));

  // The name is taken: a user's start edits without serving, a container's ends at once.
  CVemoApp plain(&m_prompter);
  QVERIFY(
      plain.initInstance({"vemo"}, m_bus->connect(QStringLiteral("app%1").arg(++m_connections))));
  QVERIFY(!plain.serverRole());
  QCOMPARE(plain.mainFrame()->documents().size(), 1);
  CVemoApp container(&m_prompter);
  QVERIFY(!container.initInstance({"vemo", "/AUTOMATION"},
                                  m_bus->connect(QStringLiteral("app%1").arg(++m_connections))));
  QCOMPARE(container.exitCode(), 0);
  QVERIFY(m_prompter.prompts().empty());

  // No bus: a container's start says so in a message box and fails.
  CVemoApp noBus(&m_prompter);
  QVERIFY(!noBus.initInstance({"vemo", "-embedding"}, QDBusConnection(QStringLiteral("no bus"))));
  QCOMPARE(noBus.exitCode(), 1);
  QCOMPARE(m_prompter.ids(), std::vector<std::string>{"server.no-bus"});
  QCOMPARE(m_prompter.prompts().front().text, std::string(kNoBusText));
  QCOMPARE(m_prompter.prompts().front().title, std::string("Vemo Windows Application"));

  // A user's start edits without it and says so once on standard error.
  std::ostringstream errors;
  std::streambuf* old = std::cerr.rdbuf(errors.rdbuf());
  CVemoApp editor(&m_prompter);
  const bool started = editor.initInstance({"vemo"}, QDBusConnection(QStringLiteral("no bus")));
  std::cerr.rdbuf(old);
  QVERIFY(started);
  QVERIFY(!editor.serverRole());
  QVERIFY(editor.mainFrame()->isVisible());
  QCOMPARE(errors.str(),
           std::string("vemo: no D-Bus session bus; running without the embedding server\n"));
}

QTEST_MAIN(TestDocumentBus)
#include "tst_document_bus.moc"
