#pragma once

#include <QLabel>
#include <QStringList>
#include <QWidget>

#include <string>

namespace cloud::test {

// The labels under `root` that would take their text as markup, one line each with the
// label's name and the start of its text; empty when there are none. Qt's own labels without
// a text (a message box's icon) show no text at all.
inline std::string labelsNotPlain(const QWidget &root)
{
    QStringList found;
    for (const QLabel *label : root.findChildren<QLabel *>()) {
        if (!label->text().isEmpty() && label->textFormat() != Qt::PlainText)
            found << label->objectName() + QStringLiteral(": ") + label->text().left(80);
    }
    return found.join(QLatin1Char('\n')).toStdString();
}

} // namespace cloud::test
