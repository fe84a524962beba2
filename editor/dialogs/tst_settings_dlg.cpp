// Beautifier Settings offscreen: every option control, the range checks with
// exactly one message and nothing stored, the exchange order, Default, OK/Save
// and select-on-focus.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "editor/core/editor_core_test_support.h"
#include "editor/dialogs/settings_dlg.h"
#include "engine/format_option_table.h"
#include "engine/options/options_profile.h"
#include "platform/profile.h"

using namespace vemo;

// Drives CSettingsDlg through its numeric control ids and checks the global format_options()
// record, the recorded prompts and the profile on disk. The dialog takes its values from the
// record when it is built, so a test changes the record first and constructs the dialog
// afterwards. Button 1 stores the controls in the record, 1001 also writes the profile, 1000
// brings back the defaults and 2 rejects. Since the record and the environment variable outlive a
// test, init() resets both before each one.
class TestSettingsDlg : public QObject {
  Q_OBJECT

 private:
  // Owned by the test object from init() to cleanup(); deleting it removes the directory with any
  // profile written there.
  QTemporaryDir* m_profile = nullptr;
  RecordingPrompter m_prompter;

  static QLineEdit* edit(CSettingsDlg& dlg, int id) {
    // The cast is unchecked, so the id must belong to a line edit; click() likewise expects a push
    // button.
    return static_cast<QLineEdit*>(dlg.control(id));
  }
  static void click(CSettingsDlg& dlg, int id) {
    QTest::mouseClick(static_cast<QPushButton*>(dlg.control(id)), Qt::LeftButton);
  }

 private slots:
  void init() {
    m_profile = new QTemporaryDir;
    // Points the profile at the new directory before any dialog exists, so OK/Save writes there
    // and a test can tell whether a file was created.
    qputenv("VEMO_PROFILE_DIR", m_profile->path().toUtf8());
    // format_options() returns a reference to the shared record, so this resets every field at
    // once.
    format_options() = FormatOptions{};
    m_prompter.clear();
  }
  void cleanup() {
    delete m_profile;
    qunsetenv("VEMO_PROFILE_DIR");
  }

  void showsTheLiveRecordAndItsPicture() {
    // The interval of 9 differs from its default of 4, so a dialog showing defaults would fail.
    // Wrap length is left alone and must show its default, 80.
    format_options().interval = 9;
    format_options().keyword_case = 2;
    format_options().match_parenthesis = 0;
    CSettingsDlg dlg(nullptr, m_prompter);
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Beautifier Settings"));
    QCOMPARE(edit(dlg, 1007)->text(), QStringLiteral("9"));
    QCOMPARE(edit(dlg, 1005)->text(), QStringLiteral("80"));
    QVERIFY(static_cast<QRadioButton*>(dlg.control(1014))->isChecked());
    QVERIFY(!static_cast<QAbstractButton*>(dlg.control(1017))->isChecked());
    QVERIFY(m_prompter.prompts().empty());  // the logo loaded
    QVERIFY(!static_cast<QPushButton*>(dlg.control(1022))->icon().isNull());
  }

  // Each option of the table with a control: the control shows the live value,
  // and OK stores the value the control is set to.
  void everyOptionControlShowsAndStoresItsField() {
    // Driven by the option table, so an option added there with a control is tested without a
    // change here.
    for (const OptionDescriptor& option : kOptionDescriptors) {
      if (option.control == kNoControl) continue;
      const QByteArray name(option.flag.data(), qsizetype(option.flag.size()));
      const int16_t initial = option.record_default();
      // Picks a bound that differs from the default. For the interval, default 4 and range -4 to
      // 256, it is -4; for a switch that defaults to 0, the minimum equals the default and the
      // maximum, 1, is taken.
      const int16_t other = initial == option.range().min ? option.range().max : option.range().min;
      format_options() = FormatOptions{};
      // Only this field departs from the defaults. Once the control is set back and OK clicked,
      // the whole record must equal a default one, which also catches a control that writes into
      // another option's field.
      format_options().*option.field = other;
      CSettingsDlg dlg(nullptr, m_prompter);
      QWidget* widget = dlg.control(option.control);
      QVERIFY2(widget != nullptr, name);
      if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        // Combo items stand for the values 0 to max in order, hence max + 1 items and an index
        // equal to the value.
        QVERIFY2(combo->count() == option.range().max + 1, name);
        QVERIFY2(combo->currentIndex() == other, name);
        combo->setCurrentIndex(initial);
      } else if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
        // The button ids within the group are the option's values, so checkedId() compares
        // directly with the field.
        QButtonGroup* group = radio->group();
        QVERIFY2(group != nullptr, name);
        QVERIFY2(group->checkedId() == other, name);
        group->button(initial)->setChecked(true);
      } else if (auto* box = qobject_cast<QCheckBox*>(widget)) {
        QVERIFY2(option.kind == OptionKind::kSwitch, name);
        QVERIFY2(box->isChecked() == (other != 0), name);
        box->setChecked(initial != 0);
      } else {
        auto* line = qobject_cast<QLineEdit*>(widget);
        // Whatever is neither combo, radio button nor check box must be a number in a line edit; a
        // new kind of control needs its own branch above.
        QVERIFY2(line != nullptr && option.kind == OptionKind::kNumber, name);
        QVERIFY2(line->text() == QString::number(other), name);
        line->setText(QString::number(initial));
      }
      click(dlg, 1);
      QVERIFY2(m_prompter.prompts().empty(), name);
      QVERIFY2(format_options() == FormatOptions{}, name);
    }
  }

  void refusesAnEntryOutsideItsRange_data() {
    QTest::addColumn<int>("editId");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("buttonId");
    QTest::addColumn<QString>("message");
    const QString interval = QStringLiteral("Please enter an integer between -4 and 256.");
    const QString columns = QStringLiteral("Please enter an integer between 0 and 25600.");
    // Each row is one step outside a bound: -5 below -4, 257 above 256, 25601 above 25600. Both OK
    // and OK/Save appear, since each has to refuse. init() runs again for every row.
    QTest::newRow("interval -5, OK") << 1007 << "-5" << 1 << interval;
    QTest::newRow("interval 257, OK/Save") << 1007 << "257" << 1001 << interval;
    QTest::newRow("interval -5, OK/Save") << 1007 << "-5" << 1001 << interval;
    QTest::newRow("wrap length 25601, OK") << 1005 << "25601" << 1 << columns;
    QTest::newRow("indentation 25601, OK/Save") << 1011 << "25601" << 1001 << columns;
  }
  void refusesAnEntryOutsideItsRange() {
    QFETCH(int, editId);
    QFETCH(QString, text);
    QFETCH(int, buttonId);
    QFETCH(QString, message);
    CSettingsDlg dlg(nullptr, m_prompter);
    dlg.show();
    static_cast<QAbstractButton*>(dlg.control(1004))->setChecked(true);
    edit(dlg, editId)->setText(text);
    click(dlg, buttonId);

    // A second message, for instance from another field or from the focus moving back, would fail
    // here.
    QCOMPARE(m_prompter.prompts().size(), size_t(1));
    QCOMPARE(QString::fromStdString(m_prompter.prompts()[0].text), message);
    QCOMPARE(m_prompter.prompts()[0].icon, PromptIcon::Exclamation);
    QVERIFY(dlg.isVisible());
    // The dialog stays open with the focus on the refused entry, ready to be corrected.
    QCOMPARE(dlg.focusWidget(), dlg.control(editId));
    QCOMPARE(format_options(), FormatOptions{});
    // No profile file may exist, which matters for the OK/Save rows: the check has to come before
    // any writing.
    QVERIFY(!QFile::exists(QString::fromStdString(vemo_ini_path())));
  }

  void acceptsTheBoundsOfEachRange() {
    CSettingsDlg dlg(nullptr, m_prompter);
    // The bounds themselves are valid: -4 is the lowest interval, 25600 the longest wrap length
    // and 0 the smallest indentation.
    edit(dlg, 1007)->setText(QStringLiteral("-4"));
    edit(dlg, 1005)->setText(QStringLiteral("25600"));
    edit(dlg, 1011)->setText(QStringLiteral("0"));
    click(dlg, 1);
    QVERIFY(m_prompter.prompts().empty());
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(format_options().interval, int16_t(-4));
    QCOMPARE(format_options().wrap_length, int16_t(25600));

    // The first dialog was accepted, so the upper interval bound is tried in a new one.
    CSettingsDlg again(nullptr, m_prompter);
    edit(again, 1007)->setText(QStringLiteral("256"));
    click(again, 1);
    QCOMPARE(format_options().interval, int16_t(256));
  }

  void reportsOnlyTheFirstRefusedEntryInExchangeOrder() {
    CSettingsDlg dlg(nullptr, m_prompter);
    dlg.show();
    edit(dlg, 1005)->setText(QStringLiteral("x"));      // checked last
    // All three entries are bad, but in different ways: 999 is a number out of range, the others
    // are no numbers. The exchange stops at the first failure, so only the entry in 1011 is
    // reported.
    edit(dlg, 1007)->setText(QStringLiteral("999"));    // checked second
    edit(dlg, 1011)->setText(QStringLiteral("seven"));  // checked first
    click(dlg, 1);
    // Comparing the whole list of ids also proves that there was just one prompt.
    QCOMPARE(m_prompter.ids(), std::vector<std::string>{"settings.not-an-integer"});
    QCOMPARE(m_prompter.prompts()[0].text, std::string("Please enter an integer."));
    QCOMPARE(m_prompter.prompts()[0].icon, PromptIcon::None);
    QCOMPARE(dlg.focusWidget(), dlg.control(1011));
  }

  void okSaveStoresTheValuesAndWritesTheProfile() {
    CSettingsDlg dlg(nullptr, m_prompter);
    auto* backslash = qobject_cast<QComboBox*>(dlg.control(1023));
    auto* dialect = qobject_cast<QComboBox*>(dlg.control(1025));
    QVERIFY(backslash != nullptr && dialect != nullptr);
    // The record's defaults: as the dialect reads, and auto.
    QCOMPARE(backslash->currentText(), QStringLiteral("As the dialect reads"));
    QCOMPARE(dialect->currentText(), QStringLiteral("Auto"));
    edit(dlg, 1007)->setText(QStringLiteral("7"));
    static_cast<QAbstractButton*>(dlg.control(1008))->setChecked(true);
    backslash->setCurrentText(QStringLiteral("No"));
    dialect->setCurrentText(QStringLiteral("SQL Server"));
    click(dlg, 1001);
    QCOMPARE(format_options().interval, int16_t(7));
    QCOMPARE(format_options().and_or_position, int16_t(1));
    QCOMPARE(format_options().backslash_escapes, int16_t(0));
    QCOMPARE(format_options().dialect, int16_t(3));
    const std::string ini = vemo_ini_path();
    // Each fallback differs from the expected value, so a key missing from the profile fails
    // instead of passing by chance.
    QCOMPARE(get_profile_int("Formatting Options", "Interval", 0, ini), 7);
    QCOMPARE(get_profile_int("Formatting Options", "And/OR position", 0, ini), 1);
    QCOMPARE(get_profile_int("Formatting Options", "Backslash escapes", 1, ini), 0);
    QCOMPARE(get_profile_int("Formatting Options", "Dialect", 0, ini), 3);
  }

  // A value the controls cannot show (a hand-edited profile) shows no item
  // and is stored back unchanged.
  void aComboKeepsAValueItCannotShow() {
    format_options().dialect = 9;
    CSettingsDlg dlg(nullptr, m_prompter);
    // Index -1 means no selection. OK must leave the field at 9 and not store that -1 or the first
    // item.
    QCOMPARE(qobject_cast<QComboBox*>(dlg.control(1025))->currentIndex(), -1);
    click(dlg, 1);
    QCOMPARE(format_options().dialect, int16_t(9));
  }

  // Every control lies inside the dialog; two controls overlap only where a
  // group box holds a control whole. The row of combo boxes, each with its
  // label, lies between the groups and the buttons.
  void controlsNeitherOverlapNorLeaveTheDialog() {
    CSettingsDlg dlg(nullptr, m_prompter);
    // Direct children share the dialog as parent, so their geometries use the same coordinates and
    // can be compared.
    const QList<QWidget*> widgets = dlg.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (const QWidget* a : widgets) {
      const QByteArray name = a->metaObject()->className() + (" " + a->objectName().toUtf8());
      QVERIFY2(dlg.rect().contains(a->geometry()), name);
      for (const QWidget* b : widgets) {
        if (a == b || !a->geometry().intersects(b->geometry())) continue;
        // Each pair is visited in both orders, so either widget may be the group box that holds
        // the other. Partial overlap fails even with a group box.
        const bool held =
            (qobject_cast<const QGroupBox*>(a) != nullptr &&
             a->geometry().contains(b->geometry())) ||
            (qobject_cast<const QGroupBox*>(b) != nullptr && b->geometry().contains(a->geometry()));
        QVERIFY2(held, name + " overlaps " + b->objectName().toUtf8());
      }
    }
    int groupsBottom = 0;
    for (const QGroupBox* group : dlg.findChildren<QGroupBox*>()) {
      groupsBottom = std::max(groupsBottom, group->geometry().bottom());
      // The Style group holds its check boxes, the last one Trailing blanks.
      if (group->title() == QStringLiteral("Style")) {
        QVERIFY(group->geometry().contains(dlg.control(1024)->geometry()));
      }
    }
    for (int id : {1023, 1025}) {
      const QRect combo = dlg.control(id)->geometry();
      // QRect::bottom() is the last row inside the rectangle, so the strict comparison means no
      // shared pixel row.
      QVERIFY(combo.top() > groupsBottom);
      QVERIFY(combo.bottom() < dlg.control(1)->geometry().top());
    }
    for (const QLabel* label : dlg.findChildren<QLabel*>()) {
      // Labels that are not the buddy of a combo box are of no interest here.
      if (qobject_cast<QComboBox*>(label->buddy()) == nullptr) continue;
      QVERIFY(label->geometry().right() < label->buddy()->geometry().left());
    }
  }

  void trailingBlanksBoxStoresTheField() {
    CSettingsDlg dlg(nullptr, m_prompter);
    auto* box = static_cast<QAbstractButton*>(dlg.control(1024));
    QVERIFY(box->isChecked());  // the record's default
    box->setChecked(false);
    click(dlg, 1001);
    QCOMPARE(format_options().trailing_blanks, int16_t(0));
    // The fallback is 1, so only a stored 0 passes.
    QCOMPARE(get_profile_int("Formatting Options", "Trailing blanks", 1, vemo_ini_path()), 0);
  }

  void defaultThenCancelKeepsTheRecordDefaults() {
    format_options().interval = 9;
    format_options().tab_width = 3;
    CSettingsDlg dlg(nullptr, m_prompter);
    click(dlg, 1000);
    // Default has replaced the 9 in the edit with 4, and has already reset the live record too.
    QCOMPARE(edit(dlg, 1007)->text(), QStringLiteral("4"));
    edit(dlg, 1007)->setText(QStringLiteral("11"));
    // Cancel drops the typed 11 but does not undo Default: the record ends with the defaults, not
    // with the 9 and 3 set at the start.
    click(dlg, 2);
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QCOMPARE(format_options(), FormatOptions{});
  }

  void clickingIntoAnEditSelectsItsText() {
    format_options().interval = 12;
    CSettingsDlg dlg(nullptr, m_prompter);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QLineEdit* interval = edit(dlg, 1007);
    QTest::mouseClick(interval, Qt::LeftButton);
    // The selection may come after the click itself has been handled, so the check is retried
    // while events run.
    QTRY_VERIFY(interval->hasSelectedText());
    // Typing replaces a selection, turning "12" into "7"; without one the digit would be inserted
    // beside the old text.
    QTest::keyClick(interval, Qt::Key_7);
    QCOMPARE(interval->text(), QStringLiteral("7"));
  }
};

QTEST_MAIN(TestSettingsDlg)
#include "tst_settings_dlg.moc"
