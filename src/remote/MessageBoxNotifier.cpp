#include "remote/MessageBoxNotifier.h"

#include "ui/MessageBox.h"

#include <QMessageBox>

namespace cloud {

void MessageBoxNotifier::notice(const std::string &title, const std::string &text)
{
    QMessageBox::information(m_parent.data(), QString::fromStdString(title),
                             QString::fromStdString(text));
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
