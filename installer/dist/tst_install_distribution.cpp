// Installs the built Vemo distribution into a private home folder through the
// setup program's real windows, answering its dialogs as a user would, and
// checks what lands on disk: the files with their dates and permission bits,
// WIN.INI, progman.ini and the menu entries; then installs again.
#include <sys/stat.h>

#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <filesystem>
#include <set>

#include "installer/flow/installer_flow.h"
#include "installer/groups/menu_server.h"
#include "installer/ui/setup_ui_test_support.h"
#include "installer/ui/setup_windows.h"
#include "platform/base/base_test_support.h"
#include "platform/profile.h"

using namespace vemo::setup;
namespace fs = std::filesystem;

namespace {

const fs::path kDist = VEMO_DIST_DIR;

// The files the distribution's script copies, by their place below the
// installation directory, with the disk folder each comes from.
const std::vector<std::pair<std::string, std::string>> kInstalled = {
    {"vemo", "disk1/vemo"},
    {"vemo.html", "disk1/vemo.html"},
    {"vemo-format", "disk2/vemo-format"},
    {"vemo.svg", "disk2/vemo.svg"},
    {"examples/orders.sql", "disk2/examples/orders.sql"},
    {"examples/inventory_report.sql", "disk2/examples/inventory_report.sql"},
    {"examples/payroll.pc", "disk2/examples/payroll.pc"},
};

bool sameDateAndMode(const fs::path& a, const fs::path& b) {
  struct stat sa {
  }, sb{};
  if (stat(a.c_str(), &sa) != 0 || stat(b.c_str(), &sb) != 0) return false;
  return sa.st_mtim.tv_sec == sb.st_mtim.tv_sec && sa.st_mtim.tv_nsec == sb.st_mtim.tv_nsec &&
         (sa.st_mode & 07777) == (sb.st_mode & 07777);
}

// The desktop entries of the applications menu folder, by file name.
std::set<std::string> menuItems(const fs::path& data_home) {
  std::set<std::string> names;
  const fs::path folder = data_home / "applications";
  if (fs::exists(folder))
    for (const auto& entry : fs::directory_iterator(folder))
      names.insert(entry.path().filename().string());
  return names;
}

}  // namespace

class TestInstallDistribution : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<vemo::TestFolder> m_home;
  fs::path m_cwd;

  fs::path home() const { return m_home->path(); }
  fs::path dataHome() const { return home() / ".local/share"; }

  // One run of the setup program from the folder disk1, answered by the
  // ModalAnswers the caller has queued. Returns wsMain's result.
  int install(const fs::path& disk1) {
    fs::current_path(disk1);
    SetupSession session;
    SetupWindows windows(session);
    session.dialogs = &windows;
    MenuServerDirectory menus(menu_folders_from_environment());
    DdeClient client(menus);
    const int result = wsMain(session, disk1.string(), client);
    fs::current_path(m_cwd);
    return result;
  }

  static ModalAnswers::Answer continueWithDefault() {
    return [](QWidget* dialog) { clickControl(dialog, 1); };
  }

 private slots:
  void initTestCase() {
    QVERIFY2(fs::exists(kDist / "disk1/appsetup.inf"), "the distribution is not built");
    m_cwd = fs::current_path();
  }

  void init() {
    m_home = std::make_unique<vemo::TestFolder>();
    qputenv("HOME", home().c_str());
    qputenv("XDG_CONFIG_HOME", (home() / ".config").c_str());
    qputenv("XDG_DATA_HOME", dataHome().c_str());
    qunsetenv("VEMO_PROFILE_DIR");
  }

  void cleanup() { m_home.reset(); }

  void installsTheDistributionAndInstallingAgainKeepsOneSetOfItems() {
    for (int run = 1; run <= 2; ++run) {
      ModalAnswers answers;
      answers.then("dialog11", continueWithDefault()).then("text438", pressBox(QMessageBox::Ok));
      QCOMPARE(install(kDist / "disk1"), kSetupEnded);
      QVERIFY(answers.done());
    }

    const fs::path target = home() / "Vemo";
    for (const auto& [installed, source] : kInstalled) {
      QVERIFY2(fs::exists(target / installed), installed.c_str());
      QCOMPARE(vemo::read_test_file(target / installed), vemo::read_test_file(kDist / source));
      QVERIFY2(sameDateAndMode(target / installed, kDist / source), installed.c_str());
    }
    QVERIFY(access((target / "vemo").c_str(), X_OK) == 0);

    const std::string profile = (home() / ".config/vemo").string();
    QCOMPARE(vemo::get_profile_string("VEMO", "INSTALLDIR", "", profile + "/WIN.INI"),
             target.string());
    const QSize screen = QGuiApplication::primaryScreen()->size();
    const int w = screen.width(), h = screen.height();
    QCOMPARE(vemo::get_profile_string("Settings", "Window", "", profile + "/progman.ini"),
             QString("%1 %2 %3 %4 1")
                 .arg(w / 10)
                 .arg(h / 10)
                 .arg(w - w / 10)
                 .arg(h - 2 * (h / 10))
                 .toStdString());

    const std::set<std::string> items = menuItems(dataHome());
    QCOMPARE(items.size(), std::size_t{2});
    std::string entries;
    for (const std::string& item : items)
      entries += vemo::read_test_file(dataHome() / "applications" / item);
    QVERIFY(entries.find("Name=Vemo\n") != std::string::npos);
    QVERIFY(entries.find("Name=Vemo Help\n") != std::string::npos);
    QVERIFY(entries.find("Exec=" + (target / "vemo").string() + "\n") != std::string::npos);
    QVERIFY(entries.find("Icon=" + (target / "vemo.svg").string() + "\n") != std::string::npos);
    QVERIFY(fs::exists(home() / ".config/menus/applications-merged"));
    QVERIFY(!fs::is_empty(home() / ".config/menus/applications-merged"));
  }

  void asksForTheSecondDiskWhenItIsNotBesideTheFirst() {
    // The disks copied apart: the second no longer lies beside the first,
    // and its folder has another name. Once typed, it serves every later
    // file of that disk, those in its subfolder included.
    const fs::path first = home() / "download/disk1";
    const fs::path second = home() / "elsewhere/second";
    fs::create_directories(first.parent_path());
    fs::create_directories(second.parent_path());
    fs::copy(kDist / "disk1", first, fs::copy_options::recursive);
    fs::copy(kDist / "disk2", second, fs::copy_options::recursive);

    ModalAnswers answers;
    answers.then("dialog11", continueWithDefault())
        .then("dialog16",
              [second](QWidget* dialog) {
                dialog->findChild<QLineEdit*>("control11")->setText(QString::fromStdString(second));
                clickControl(dialog, 1);
              })
        .then("text438", pressBox(QMessageBox::Ok));
    QCOMPARE(install(first), kSetupEnded);
    QVERIFY(answers.done());
    for (const auto& [installed, source] : kInstalled)
      QVERIFY2(fs::exists(home() / "Vemo" / installed), installed.c_str());
  }
};

QTEST_MAIN(TestInstallDistribution)
#include "tst_install_distribution.moc"
