#include "ui/PlainText.h"

#include <QLabel>
#include <QTextDocument>

namespace cloud::PlainText {

QLabel *label(const QString &text, QWidget *parent)
{
    auto *created = new QLabel(parent);
    // The format first: the text is never parsed as markup, not even once.
    keep(created);
    created->setText(text);
    return created;
}

void keep(QLabel *label)
{
    label->setTextFormat(Qt::PlainText);
}

QString toolTip(const QString &text)
{
    return Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

} // namespace cloud::PlainText
