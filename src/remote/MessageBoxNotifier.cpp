#include "remote/MessageBoxNotifier.h"

#include "ui/MessageBox.h"

#include <QMessageBox>

namespace cloud {

void MessageBoxNotifier::notice(const std::string &title, const std::string &text)
{
    QMessageBox box(QMessageBox::Information, QString::fromStdString(title), QString(),
                    QMessageBox::Ok, m_parent.data());
    // A notice may carry a host's address: shown as it is, never as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(QString::fromStdString(text));
    box.exec();
}

bool MessageBoxNotifier::noticeWithOptOut(const std::string &title, const std::string &text,
                                          const std::string &optOut)
{
    // The tick counts however the box was closed.
    bool ticked = false;
    MessageBox::withCheckBox(m_parent.data(), QString::fromStdString(title),
                             QString::fromStdString(text), QString::fromStdString(optOut), ticked);
    return ticked;
}

} // namespace cloud
