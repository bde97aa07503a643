/*
 * Implements an edit box that shows its hint as real text and keeps that state in m_hinting, which
 * is exposed as the hinting property for the style sheet. Focus-in clears text equal to the hint,
 * and focus-out restores the hint in an empty box. Text-editing keys and input-method input clear
 * a hint that is still shown before they are handled. showHint and showTyped change the echo mode
 * and the text together, so a password box shows its hint in clear but masks typed text.
 */
#include "ui/HintLineEdit.h"

#include "ui/SkinArt.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QStyle>

namespace cloud {

HintLineEdit::HintLineEdit(const QString &name, const QString &hint, Masking masking,
                           QWidget *parent)
    : QLineEdit(parent), m_hint(hint), m_masking(masking)
{
    setObjectName(name);
    showHint();
    // A plain setText() by a caller must not leave a real value greyed as a hint.
    connect(this, &QLineEdit::textChanged, this, [this](const QString &now) {
        // Inside showHint, the text equals the hint and nothing changes; only other text clears
        // the flag.
        if (m_hinting && now != m_hint)
            setHinting(false);
    });
}

QColor HintLineEdit::textColour() const
{
    return m_hinting ? SkinColours::hintText : SkinColours::typedText;
}

void HintLineEdit::setValue(const QString &value)
{
    showTyped(value);
}

bool HintLineEdit::event(QEvent *event)
{
    if (event->type() == QEvent::KeyPress && m_tabTarget) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Shift+Tab passes through, so backward tabbing keeps the window's usual order.
        if (key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier)) {
            m_tabTarget->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QLineEdit::event(event);
}

void HintLineEdit::focusInEvent(QFocusEvent *event)
{
    if (text() == m_hint)
        showTyped(QString());
    QLineEdit::focusInEvent(event);
}

void HintLineEdit::focusOutEvent(QFocusEvent *event)
{
    if (text().isEmpty())
        showHint();
    QLineEdit::focusOutEvent(event);
}

namespace {

// A key that puts text into the box or takes text out of it.
bool editsText(const QKeyEvent &key)
{
    const QString text = key.text();
    // isPrint rules out control characters, so shortcuts such as Ctrl+A, whose text is a control
    // code, leave the hint in place.
    if (!text.isEmpty() && text.at(0).isPrint())
        return true;
    return key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Delete ||
           key.matches(QKeySequence::Paste) || key.matches(QKeySequence::Cut);
}

} // namespace

void HintLineEdit::leaveHintForInput()
{
    if (m_hinting)
        showTyped(QString());
}

void HintLineEdit::keyPressEvent(QKeyEvent *event)
{
    if (editsText(*event))
        leaveHintForInput();
    QLineEdit::keyPressEvent(event);
}

void HintLineEdit::inputMethodEvent(QInputMethodEvent *event)
{
    if (!event->commitString().isEmpty() || !event->preeditString().isEmpty())
        leaveHintForInput();
    QLineEdit::inputMethodEvent(event);
}

void HintLineEdit::keyReleaseEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    QLineEdit::keyReleaseEvent(event);
    // The signal follows the base handling; auto-repeat releases are skipped, so holding Enter
    // signals once, on the final release.
    if (enter && !event->isAutoRepeat())
        emit enterReleased();
}

void HintLineEdit::showHint()
{
    // Normal echo comes first so the hint stays readable even in a MaskTyped box.
    setEchoMode(QLineEdit::Normal);
    setText(m_hint);
    setHinting(true);
}

void HintLineEdit::showTyped(const QString &text)
{
    if (m_masking == Masking::MaskTyped)
        setEchoMode(QLineEdit::Password);
    setText(text);
    setHinting(false);
}

void HintLineEdit::setHinting(bool hinting)
{
    // An unchanged state returns early, so ordinary typing does not re-polish the box on every
    // change.
    if (m_hinting == hinting)
        return;
    m_hinting = hinting;
    // The style sheet greys boxes by this property; re-polish so the change shows.
    style()->unpolish(this);
    style()->polish(this);
    update();
}

} // namespace cloud
