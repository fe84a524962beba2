// For the window tests: answers the modal dialogs and message boxes that a
// call is about to show, in order, each once it is the top modal window, so
// no test blocks on one.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>
#include <deque>
#include <functional>

namespace vemo::setup {

class ModalAnswers : public QObject {
 public:
  using Answer = std::function<void(QWidget*)>;

  ModalAnswers() {
    connect(&m_timer, &QTimer::timeout, this, &ModalAnswers::poll);
    m_timer.start(5);
    m_waiting.start();
  }

  // Once the modal window named name is on top, gives it answer.
  ModalAnswers& then(const QString& name, Answer answer) {
    m_steps.push_back({name, std::move(answer)});
    return *this;
  }

  // True when every queued answer was given and none timed out.
  bool done() const { return m_steps.empty() && !m_timedOut; }

 private:
  struct Step {
    QString name;
    Answer answer;
  };

  void poll() {
    QWidget* top = QApplication::activeModalWidget();
    if (m_answering) return;
    if (top != nullptr && !m_steps.empty() && top->objectName() == m_steps.front().name) {
      // The answer runs from the event loop, not from this timer's slot: an
      // answer that opens the next modal window must leave the timer free to
      // answer that one too.
      m_answering = true;
      QTimer::singleShot(0, top, [this, top, answer = std::move(m_steps.front().answer)] {
        // Cleared first: the answer may itself run the next window's loop.
        m_answering = false;
        answer(top);
      });
      m_steps.pop_front();
      m_waiting.restart();
    } else if (top != nullptr && m_waiting.elapsed() > 5000) {
      // A window nobody expected: end it so the test fails instead of hanging.
      m_timedOut = true;
      if (auto* dialog = qobject_cast<QDialog*>(top)) dialog->done(-1);
    }
  }

  QTimer m_timer;
  QElapsedTimer m_waiting;
  std::deque<Step> m_steps;
  bool m_answering = false;
  bool m_timedOut = false;
};

// Clicks the button with that dialog id ("control<id>") of a dialog.
inline void clickControl(QWidget* dialog, int id) {
  dialog->findChild<QAbstractButton*>(QStringLiteral("control%1").arg(id))->click();
}

// Answers a message box with that button.
inline ModalAnswers::Answer pressBox(QMessageBox::StandardButton button) {
  return [button](QWidget* box) { static_cast<QMessageBox*>(box)->button(button)->click(); };
}

}  // namespace vemo::setup
