#pragma once

#include <QWidget>

class QFont;
class QString;

namespace cloud {

// What a window's first show would otherwise pay for on the GUI thread, done ahead in
// pieces of a few milliseconds while the user waits on the network anyway.

// Fills Qt's font database with the system's font list and loads the fonts that draw
// `sample` in `font` (the Chinese fallbacks included). The first text measured pays for
// this otherwise: 10 to 20 ms, more with a cold disk cache. Safe on a worker: the font
// database is shared by all threads under a lock of its own; each thread then keeps its
// own copy of the loaded fonts, which the same call on the GUI thread fills in a few ms.
void warmUpFonts(const QFont &font, const QString &sample);

// Polishes `probe`, a bare widget of a kind a window is made of, and measures `sample` in
// its font. The first widget of a kind pays for the style sheet's rules and fonts for it,
// a line edit about 7 ms: better paid in a step of its own than inside a window's build.
void warmUpStyle(const QWidget &probe, const QString &sample);

// Paints `widget` onto a scratch picture: its texts are laid out and the style's caches
// filled, so that its first paint on screen has little left to do.
void paintAside(QWidget *widget, QWidget::RenderFlags flags);

} // namespace cloud
