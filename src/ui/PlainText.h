#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace cloud::PlainText {

// Texts from the service are data, never markup: a label shows its text as it is, so a reply
// holding "<img src=...>" or a link can neither make the client read a picture nor offer a
// link. Every label of the client is made or kept this way, its own captions included.

// A new label that shows `text`, and every later text, as it is.
QLabel *label(const QString &text, QWidget *parent);
// The same for a label made elsewhere (a subclass's constructor).
void keep(QLabel *label);
// A tool tip that shows `text` as it is. Tool tips guess whether a text is markup, so the
// text goes in escaped, inside markup of its own that is always recognised as such.
QString toolTip(const QString &text);

} // namespace cloud::PlainText
