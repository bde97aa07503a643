#include "remote/MessageBoxNotifier.h"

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

} // namespace cloud
