/*
 * Drives HintLineEdit through sequences of focus changes, typing, key presses, input-method
 * commits and setValue calls, then checks its text, echo mode, hint state and colour. Each
 * HintCase names one sequence and the state it must end in. run() turns each Step into the
 * matching Qt event or call. checkCase() builds a fresh box for every case, so no case sees
 * another's state. Separate tests cover plain setText and the Enter-release signal.
 */
#include "support/GuiTestEnvironment.h"

#include "ui/HintLineEdit.h"
#include "ui/SkinArt.h"

#include <QFocusEvent>
#include <QInputMethodEvent>

#include <vector>

namespace cloud::test {
namespace {

using Masking = HintLineEdit::Masking;

// One user action. `text` holds the characters typed, the committed input-method string, the value
// to restore, or for Key the key code written as a number.
struct Step
{
    enum Kind { FocusIn, FocusOut, Type, Key, Commit, SetValue } kind;
    QString text;
};

// One table row: the sequence of steps and the text, echo mode and hint flag expected after the
// last step.
struct HintCase
{
    const char *name;
    Masking masking;
    std::vector<Step> steps;
    QString expectedText;
    QLineEdit::EchoMode expectedEcho;
    bool expectedHint;
};

// sendEvent delivers each event synchronously, so the box has already reacted when run() returns
// and the next step sees the new state.
void run(HintLineEdit &edit, const Step &step)
{
    switch (step.kind) {
    case Step::FocusIn: {
        // Focus events are sent directly, so the test does not depend on the window manager
        // actually giving the window focus.
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(&edit, &in);
        break;
    }
    case Step::FocusOut: {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(&edit, &out);
        break;
    }
    case Step::Type:
        // One key event per character, carrying its text (QTest knows only ASCII keys).
        for (const QChar ch : step.text) {
            // Key_unknown with the character as the event text lets non-ASCII characters such as 密
            // be typed.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(&edit, &press);
        }
        break;
    case Step::Key: // a key without text, named by its code in `text`
        // Reads back the key code that key() stored as text.
        QTest::keyClick(&edit, Qt::Key(step.text.toInt()));
        break;
    case Step::Commit: { // text from an input method (Chinese input)
        QInputMethodEvent commit;
        commit.setCommitString(step.text);
        QApplication::sendEvent(&edit, &commit);
        break;
    }
    case Step::SetValue:
        edit.setValue(step.text);
        break;
    }
}

const Step in{Step::FocusIn, {}};
const Step out{Step::FocusOut, {}};
Step type(const char *text)
{
    return {Step::Type, QString::fromUtf8(text)};
}
Step key(Qt::Key code)
{
    return {Step::Key, QString::number(int(code))};
}
Step commit(const char *text)
{
    return {Step::Commit, QString::fromUtf8(text)};
}
Step value(const char *text)
{
    return {Step::SetValue, QString::fromUtf8(text)};
}

// The hint text. Some cases also type this exact text, to check how the box treats typed text
// equal to its hint.
const QString hint = QStringLiteral("密码");
constexpr auto Normal = QLineEdit::Normal;
constexpr auto Password = QLineEdit::Password;

// The cases run in order through checkCase; each sequence starts from a newly built box showing
// its hint.
const HintCase hintCases[] = {
    {"untouched masked box shows its hint in clear", Masking::MaskTyped, {}, hint, Normal, true},
    {"entering a masked box empties it and masks", Masking::MaskTyped, {in}, {}, Password, false},
    {"entering an unmasked box never masks", Masking::Never, {in}, {}, Normal, false},
    {"leaving an empty masked box brings the hint back unmasked",
     Masking::MaskTyped,
     {in, out},
     hint,
     Normal,
     true},
    {"typed password stays masked after leaving",
     Masking::MaskTyped,
     {in, type("abc"), out},
     QStringLiteral("abc"),
     Password,
     false},
    {"re-entering a filled box keeps its text",
     Masking::MaskTyped,
     {in, type("abc"), out, in},
     QStringLiteral("abc"),
     Password,
     false},
    {"typing exactly the hint behaves like an untouched box on re-entry",
     Masking::MaskTyped,
     {in, type("密码"), out, in},
     {},
     Password,
     false},
    {"typed hint text is kept (and read as the hint) while outside",
     Masking::MaskTyped,
     {in, type("密码"), out},
     hint,
     Password,
     false},
    {"unmasked box with typed text changes only text and colour",
     Masking::Never,
     {in, type("a1"), out, in, out},
     QStringLiteral("a1"),
     Normal,
     false},
    {"restored password is masked and white",
     Masking::MaskTyped,
     {value("p1")},
     QStringLiteral("p1"),
     Password,
     false},
    {"restored empty value replaces the hint",
     Masking::MaskTyped,
     {value("")},
     {},
     Password,
     false},
    {"leaving a restored empty box shows the hint",
     Masking::MaskTyped,
     {value(""), in, out},
     hint,
     Normal,
     true},
    // Keys can arrive without a focus-in (a window given the keyboard without activation).
    {"typing without a focus-in replaces the hint and masks",
     Masking::MaskTyped,
     {type("ab")},
     QStringLiteral("ab"),
     Password,
     false},
    {"typing without a focus-in replaces the hint of an unmasked box",
     Masking::Never,
     {type("a1"), out},
     QStringLiteral("a1"),
     Normal,
     false},
    {"input-method text without a focus-in replaces the hint",
     Masking::Never,
     {commit("张三")},
     QStringLiteral("张三"),
     Normal,
     false},
    {"backspace without a focus-in empties the box instead of shortening the hint",
     Masking::Never,
     {key(Qt::Key_Backspace)},
     {},
     Normal,
     false},
    {"moving the cursor without a focus-in leaves the hint",
     Masking::MaskTyped,
     {key(Qt::Key_Left), key(Qt::Key_End)},
     hint,
     Normal,
     true},
};

void checkCase(const HintCase &c)
{
    // Object name, hint, masking rule and no parent; the box starts out showing its hint.
    HintLineEdit edit(QStringLiteral("box"), hint, c.masking, nullptr);
    for (const Step &step : c.steps)
        run(edit, step);
    EXPECT_EQ(edit.text(), c.expectedText);
    EXPECT_EQ(edit.echoMode(), c.expectedEcho);
    EXPECT_EQ(edit.isShowingHint(), c.expectedHint);
    // The expected colour follows the expected hint flag alone: hint colour while the hint shows,
    // typed colour otherwise.
    const QColor colour = c.expectedHint ? SkinColours::hintText : SkinColours::typedText;
    EXPECT_EQ(edit.textColour(), colour);
    // The skin really paints the box in that colour.
    edit.ensurePolished();
    // rgb() compares the colour without its alpha.
    EXPECT_EQ(edit.palette().color(QPalette::Text).rgb(), colour.rgb());
}

TEST_F(GuiTest, HintLineEditFollowsFocusAndTyping)
{
    for (const HintCase &c : hintCases) {
        // Names the failing case in the output, since all cases run in one test.
        SCOPED_TRACE(c.name);
        checkCase(c);
    }
}

TEST_F(GuiTest, HintLineEditPlainSetTextIsNotGreyedAsHint)
{
    // The hint here differs from the set text, so the box cannot mistake "a1" for its hint.
    HintLineEdit edit(QStringLiteral("box"), QStringLiteral("用户名/账号"), Masking::Never,
                      nullptr);
    edit.setText(QStringLiteral("a1"));
    EXPECT_FALSE(edit.isShowingHint());
    EXPECT_EQ(edit.textColour(), SkinColours::typedText);
}

TEST_F(GuiTest, HintLineEditReportsEnterReleaseOnlyForEnterKeys)
{
    HintLineEdit edit(QStringLiteral("box"), QStringLiteral("密码"), Masking::MaskTyped, nullptr);
    int released = 0;
    QObject::connect(&edit, &HintLineEdit::enterReleased, [&] { ++released; });
    // Only releases of Return or Enter are counted; the press alone and the release of A are not,
    // so the count is 2.
    QTest::keyPress(&edit, Qt::Key_Return);
    EXPECT_EQ(released, 0) << "the press alone is not the trigger";
    QTest::keyRelease(&edit, Qt::Key_Return);
    QTest::keyRelease(&edit, Qt::Key_Enter);
    QTest::keyRelease(&edit, Qt::Key_A);
    EXPECT_EQ(released, 2);
}

} // namespace
} // namespace cloud::test
