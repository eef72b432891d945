/*
 * Provides toolbar and tree icons as small drawings on a 32 x 32 grid, each keyed by a theme name.
 * StandardIcon looks the name up in a static map of painter functions. Drawn renders the chosen
 * painter at four pixel sizes into one QIcon, which is handed to QIcon::fromTheme as the fallback,
 * so a desktop theme that has the name still wins. Page, Arrow, Badge and Lens draw shapes that
 * several entries reuse. ApplicationIcon draws the program's mark once and keeps it.
 */
#include "app/ui/icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>
#include <map>

namespace app {

namespace {

// Everything is drawn on a 32 x 32 grid and scaled by QIcon as needed.
using Painter = std::function<void(QPainter&)>;

// The shared palette: ink for outlines, paper for page fills, blue and yellow for accents.
// Changing one recolours every icon that uses it.
const QColor kInk(60, 64, 72);
const QColor kPaper(252, 252, 248);
const QColor kBlue(52, 101, 164);
const QColor kYellow(237, 197, 90);

// Draws a sheet with its top-right corner cut 7 units on the diagonal. For r = (7, 3, 18, 26) the
// right edge is 25, so the cut runs from (18, 3) to (25, 10). Pen and brush stay set to ink and
// paper for the caller's next strokes.
void Page(QPainter& p, QRectF r)
{
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - 7, r.top());
    path.lineTo(r.right(), r.top() + 7);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(kPaper);
    p.drawPath(path);
    // These two lines draw the folded-down flap as an L inside the cut corner.
    p.drawLine(QPointF(r.right() - 7, r.top()), QPointF(r.right() - 7, r.top() + 7));
    p.drawLine(QPointF(r.right() - 7, r.top() + 7), QPointF(r.right(), r.top() + 7));
}

// Draws an open arc of 200 degrees over an 18 x 16 box. Forward starts at the left middle and
// sweeps clockwise (negative angle); backward starts at the right and sweeps the other way. The
// filled head sits at the middle of the side where the arc ends (y = 9 + 16/2 = 17). Its point is
// 6 units below, and its base corners are 6 units to either side and 2 units above.
void Arrow(QPainter& p, bool forward)
{
    p.setPen(QPen(kBlue, 3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath arc;
    const QRectF box(7, 9, 18, 16);
    arc.arcMoveTo(box, forward ? 180 : 0);
    arc.arcTo(box, forward ? 180 : 0, forward ? -200 : 200);
    p.drawPath(arc);
    const QPointF tip = forward ? QPointF(25, 17) : QPointF(7, 17);
    const double d = forward ? -1 : 1;
    p.setBrush(kBlue);
    p.setPen(Qt::NoPen);
    p.drawPolygon(QPolygonF { tip + QPointF(0, 6), tip + QPointF(6 * d, -2), tip + QPointF(-6 * d, -2) });
}

// A letter in a blue disc.
void Badge(QPainter& p, const QString& letter)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    // The text below uses the same 26-unit square as the disc, with AlignCenter, so the letter
    // sits in the middle of the disc. The pixel size of 20 is in grid units and scales with the
    // painter.
    p.drawEllipse(QRectF(3, 3, 26, 26));
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setPixelSize(20);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(3, 3, 26, 26), Qt::AlignCenter, letter);
}

void Lens(QPainter& p)
{
    p.setPen(QPen(kInk, 3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(QColor(210, 228, 245));
    p.drawEllipse(QRectF(5, 5, 15, 15));
    // The handle starts at (18, 18), just past the rim of the circle, whose centre is (12.5, 12.5)
    // and radius 7.5.
    p.drawLine(QPointF(18, 18), QPointF(27, 27));
}

const std::map<QString, Painter>& Painters()
{
    // Built once, on the first call, and returned by reference afterwards. The lookup is an exact,
    // case-sensitive match on the theme name.
    static const std::map<QString, Painter> painters = {
        { "document-new", [](QPainter& p) {
             Page(p, QRectF(7, 3, 18, 26));
             p.setPen(QPen(QColor(80, 160, 60), 3));
             p.drawLine(QPointF(22, 20), QPointF(22, 30));
             p.drawLine(QPointF(17, 25), QPointF(27, 25));
         } },
        { "document-open", [](QPainter& p) {
             p.setPen(QPen(kInk, 1.5));
             p.setBrush(kYellow.darker(115));
             p.drawRect(QRectF(3, 8, 26, 19));
             p.setBrush(kYellow);
             p.drawPolygon(QPolygonF { { 3, 27 }, { 8, 14 }, { 31, 14 }, { 29, 27 } });
         } },
        { "document-save", [](QPainter& p) {
             p.setPen(QPen(kInk, 1.5));
             p.setBrush(kBlue);
             p.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
             p.setBrush(kPaper);
             p.drawRect(QRectF(9, 4, 14, 9));
             p.setBrush(QColor(200, 205, 215));
             p.drawRect(QRectF(9, 18, 14, 10));
         } },
        { "document-save-all", [](QPainter& p) {
             // Two disks 6 units apart, drawn back one first so the front one covers part of it.
             for (double o : { 0.0, 6.0 }) {
                 p.setPen(QPen(kInk, 1.5));
                 p.setBrush(kBlue);
                 p.drawRoundedRect(QRectF(2 + o, 2 + o, 20, 20), 2, 2);
                 p.setBrush(kPaper);
                 p.drawRect(QRectF(6 + o, 2 + o, 12, 7));
             }
         } },
        { "document-close", [](QPainter& p) {
             Page(p, QRectF(5, 3, 18, 24));
             p.setPen(QPen(QColor(190, 50, 40), 3, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(QPointF(18, 18), QPointF(28, 28));
             p.drawLine(QPointF(28, 18), QPointF(18, 28));
         } },
        { "document-print", [](QPainter& p) {
             Page(p, QRectF(9, 2, 14, 12));
             p.setPen(QPen(kInk, 1.5));
             p.setBrush(QColor(170, 175, 185));
             p.drawRoundedRect(QRectF(3, 12, 26, 12), 2, 2);
             p.setBrush(kPaper);
             p.drawRect(QRectF(9, 20, 14, 10));
         } },
        { "application-exit", [](QPainter& p) {
             p.setPen(QPen(kInk, 1.5));
             p.setBrush(QColor(160, 110, 70));
             p.drawRect(QRectF(5, 3, 14, 26));
             p.setPen(QPen(QColor(190, 50, 40), 3, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(QPointF(14, 16), QPointF(28, 16));
             p.drawLine(QPointF(28, 16), QPointF(23, 11));
             p.drawLine(QPointF(28, 16), QPointF(23, 21));
         } },
        { "edit-undo", [](QPainter& p) { Arrow(p, false); } },
        { "edit-redo", [](QPainter& p) { Arrow(p, true); } },
        { "edit-cut", [](QPainter& p) {
             p.setPen(QPen(kInk, 2));
             p.drawLine(QPointF(10, 3), QPointF(21, 22));
             p.drawLine(QPointF(22, 3), QPointF(11, 22));
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QRectF(5, 21, 8, 8));
             p.drawEllipse(QRectF(19, 21, 8, 8));
         } },
        { "edit-copy", [](QPainter& p) {
             Page(p, QRectF(4, 3, 15, 20));
             Page(p, QRectF(13, 9, 15, 20));
         } },
        { "edit-paste", [](QPainter& p) {
             p.setPen(QPen(kInk, 1.5));
             p.setBrush(QColor(190, 150, 100));
             p.drawRoundedRect(QRectF(5, 5, 20, 24), 2, 2);
             p.setBrush(QColor(150, 155, 165));
             p.drawRect(QRectF(11, 3, 8, 5));
             Page(p, QRectF(13, 12, 15, 18));
         } },
        { "edit-find", [](QPainter& p) { Lens(p); } },
        { "edit-find-replace", [](QPainter& p) {
             Lens(p);
             p.setPen(QPen(QColor(80, 160, 60), 2.5));
             p.drawLine(QPointF(20, 6), QPointF(29, 6));
             p.drawLine(QPointF(29, 6), QPointF(26, 3));
         } },
        { "help-contents", [](QPainter& p) { Badge(p, QStringLiteral("?")); } },
        { "help-about", [](QPainter& p) { Badge(p, QStringLiteral("i")); } },
        // The nodes of the structure tree: entry, subentry, section, keyword.
        { "kestrel-entry", [](QPainter& p) {
             p.setPen(QPen(kInk, 1.5));
             p.setBrush(kBlue);
             p.drawRoundedRect(QRectF(5, 3, 22, 26), 2, 2);
             p.setBrush(kPaper);
             p.drawRect(QRectF(10, 7, 13, 18));
             p.setPen(QPen(kBlue, 2));
             for (double y : { 11.0, 15.0, 19.0 })
                 p.drawLine(QPointF(12, y), QPointF(21, y));
         } },
        { "kestrel-subentry", [](QPainter& p) {
             Page(p, QRectF(7, 3, 18, 26));
             p.setPen(QPen(kInk, 1.5));
             for (double y : { 12.0, 16.0, 20.0, 24.0 })
                 p.drawLine(QPointF(10, y), QPointF(22, y));
         } },
        { "kestrel-section", [](QPainter& p) {
             p.setPen(QPen(kInk, 1.5));
             p.setBrush(kYellow);
             p.drawRect(QRectF(4, 7, 24, 18));
             p.drawLine(QPointF(4, 13), QPointF(28, 13));
             p.drawLine(QPointF(4, 19), QPointF(28, 19));
             p.drawLine(QPointF(16, 7), QPointF(16, 25));
         } },
        { "kestrel-keyword", [](QPainter& p) {
             p.setPen(QPen(kInk, 1.5));
             p.setBrush(QColor(120, 180, 90));
             p.drawPolygon(QPolygonF { { 4, 9 }, { 20, 9 }, { 28, 16 }, { 20, 23 }, { 4, 23 } });
             p.setBrush(kPaper);
             p.drawEllipse(QRectF(17, 14, 4, 4));
         } },
    };
    return painters;
}

// Renders paint at 16, 22, 32 and 48 pixels. Each pixmap starts transparent, and the painter is
// scaled by size/32 so the 32-unit drawing fills it. At 16 pixels the factor is 0.5, which maps
// (32, 32) to (16, 16). Painting is ended before the pixmap is added to the icon.
QIcon Drawn(const Painter& paint)
{
    QIcon icon;
    for (int size : { 16, 22, 32, 48 }) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 32.0, size / 32.0);
        paint(p);
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

// A name without a painter gets whatever the theme offers, which may be a null icon. For the other
// names the drawn icon is only the fallback. Drawn runs on each such call, even when the theme
// supplies the icon.
QIcon StandardIcon(const QString& themeName)
{
    const auto it = Painters().find(themeName);
    if (it == Painters().end())
        return QIcon::fromTheme(themeName);
    return QIcon::fromTheme(themeName, Drawn(it->second));
}

QIcon ApplicationIcon()
{
    // Drawn once, on the first call; later calls return the same QIcon.
    static const QIcon icon = Drawn([](QPainter& p) {
        // A record ruler under a "K": the program's mark.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(36, 62, 98));
        p.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
        p.setPen(QPen(QColor(240, 170, 60), 2));
        // Ticks every 4 units from x = 5 to 27, six in all. Those with x % 8 == 5 (5, 13, 21) rise
        // to y = 22; the others (9, 17, 25) rise only to 24, so long and short ticks alternate.
        for (int x = 5; x <= 27; x += 4)
            p.drawLine(QPointF(x, 26), QPointF(x, x % 8 == 5 ? 22 : 24));
        p.setPen(Qt::white);
        QFont f = p.font();
        f.setPixelSize(22);
        f.setBold(true);
        p.setFont(f);
        // The text box starts at y = -1 and is 24 units tall, so the letter stands above the
        // ruler, which spans y = 22 to 26.
        p.drawText(QRectF(1, -1, 30, 24), Qt::AlignCenter, QStringLiteral("K"));
    });
    return icon;
}

} // namespace app
