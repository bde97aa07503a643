/*
 * Every public call builds a Record and goes through show(). show() first asks the test seam,
 * under its mutex, whether the box can be answered without appearing: either a one-shot answer is
 * pending or headless mode is on. If so, the box is recorded and answered at once. Otherwise the
 * box is shown on the GUI thread, directly or by a blocking hop from a worker. Skinned and
 * AutoClosing both use SkinnedMessageBox and differ only in their timeout.
 */
#include "ui/MessageBox.h"

#include "ui/SkinnedMessageBox.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QMutex>
#include <QPointer>
#include <QThread>

#include <optional>
#include <utility>

namespace cloud {
namespace {

// State shared by every thread, always read and written with the mutex held. nextAnswer is
// consumed by the next box, and records grow until takeRecords() empties them.
struct Seam
{
    QMutex mutex;
    std::optional<MessageBox::Button> nextAnswer;
    bool nextTicked = false;
    bool headless = false;
    QList<MessageBox::Record> records;
};

Seam &seam()
{
    // A function-local static is initialised once, even under concurrent first calls.
    static Seam instance;
    return instance;
}

MessageBox::Button execInformation(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("信息："), QString(), QMessageBox::Ok,
                    parent);
    // The text is often the service's reply: shown as it is, never as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setObjectName(QStringLiteral("MessageBoxInformation"));
    // Any way of closing other than the OK button is reported as NoButton.
    return box.exec() == QMessageBox::Ok ? QMessageBox::Ok : QMessageBox::NoButton;
}

MessageBox::Button execSkinned(QWidget *parent, const MessageBox::Record &record)
{
    SkinnedMessageBox box(record.title, record.text, parent);
    box.setTimeout(record.timeoutMs);
    // Only the OK button accepts the dialog. The close label and an expired timeout both reject
    // it, which gives NoButton.
    return box.exec() == QDialog::Accepted ? QMessageBox::Ok : QMessageBox::NoButton;
}

// The box's text is the program's own; it is still shown as it stands, never as markup.
std::pair<MessageBox::Button, bool> execWithCheckBox(QWidget *parent,
                                                     const MessageBox::Record &record)
{
    QMessageBox box(QMessageBox::Information, record.title, record.text, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("MessageBoxWithCheckBox"));
    box.setTextFormat(Qt::PlainText);
    // The box owns the check box, so it is still alive when read after exec(), before the box is
    // destroyed on return.
    auto *check = new QCheckBox(record.checkBoxText, &box);
    box.setCheckBox(check);
    const bool ok = box.exec() == QMessageBox::Ok;
    return {ok ? QMessageBox::Ok : QMessageBox::NoButton, check->isChecked()};
}

} // namespace

MessageBox::Button MessageBox::information(QWidget *parent, const QString &text)
{
    // A timeout of -1 means the box never closes by itself.
    return show(parent, {Kind::Information, QStringLiteral("信息："), text, -1, {}}).button;
}

MessageBox::Button MessageBox::skinned(QWidget *parent, const QString &title, const QString &text)
{
    return show(parent, {Kind::Skinned, title, text, -1, {}}).button;
}

MessageBox::Button MessageBox::autoClosing(QWidget *parent, const QString &title,
                                           const QString &text, int ms)
{
    // A negative delay is clamped to 0, not taken as "never". For example, -5 becomes 0, the box
    // rejects itself as soon as it is shown, and the call returns NoButton.
    return show(parent, {Kind::AutoClosing, title, text, std::max(0, ms), {}}).button;
}

MessageBox::Button MessageBox::withCheckBox(QWidget *parent, const QString &title,
                                            const QString &text, const QString &checkBoxText,
                                            bool &ticked)
{
    const Answer answer = show(parent, {Kind::WithCheckBox, title, text, -1, checkBoxText});
    // ticked is written on every path, including a box answered by the seam.
    ticked = answer.ticked;
    return answer.button;
}

void MessageBox::setNextAnswer(Button answer, bool ticked)
{
    QMutexLocker lock(&seam().mutex);
    seam().nextAnswer = answer;
    seam().nextTicked = ticked;
}

void MessageBox::setHeadless(bool headless)
{
    QMutexLocker lock(&seam().mutex);
    seam().headless = headless;
}

QList<MessageBox::Record> MessageBox::takeRecords()
{
    QMutexLocker lock(&seam().mutex);
    // Hands over the collected records and leaves an empty list, so each record is returned only
    // once.
    return std::exchange(seam().records, {});
}

bool MessageBox::answerWithoutShowing(const Record &box, Answer &answer)
{
    QMutexLocker lock(&seam().mutex);
    Seam &state = seam();
    if (!state.nextAnswer && !state.headless)
        return false;
    // With headless mode on and no pending answer, the button is Ok. The tick is reset so it
    // cannot carry over. Example: after setNextAnswer(Cancel, true) in headless mode, the first
    // box gets Cancel/true and the second gets Ok/false.
    answer = {state.nextAnswer.value_or(QMessageBox::Ok), std::exchange(state.nextTicked, false)};
    state.nextAnswer.reset();
    state.records.append(box);
    return true;
}

MessageBox::Answer MessageBox::show(QWidget *parent, const Record &box)
{
    Answer answer;
    if (answerWithoutShowing(box, answer))
        return answer;
    auto *app = QCoreApplication::instance();
    // Without an application object no box can be shown, and the default answer NoButton is
    // returned.
    if (!app)
        return answer;
    if (QThread::currentThread() == app->thread())
        return showOnGuiThread(parent, box);
    // A worker waits for the box like a caller on the GUI thread would.
    QPointer<QWidget> guardedParent(parent);
    // BlockingQueuedConnection holds the worker until the lambda has run on the GUI thread, so
    // capturing answer and box by reference stays valid. If the parent is destroyed before the
    // lambda runs, the QPointer yields null and the box appears without a parent.
    QMetaObject::invokeMethod(
        app, [&] { answer = showOnGuiThread(guardedParent.data(), box); },
        Qt::BlockingQueuedConnection);
    return answer;
}

MessageBox::Answer MessageBox::showOnGuiThread(QWidget *parent, const Record &box)
{
    if (box.kind == Kind::Information)
        return {execInformation(parent, box.text), false};
    if (box.kind == Kind::WithCheckBox) {
        const auto [button, ticked] = execWithCheckBox(parent, box);
        return {button, ticked};
    }
    // Reached by both Skinned and AutoClosing; the record's timeout tells them apart.
    return {execSkinned(parent, box), false};
}

} // namespace cloud
