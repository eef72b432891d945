/*
 * Paints a strip of field-start column numbers with tick marks, in the same font as the editors so
 * the ticks stay in line with the text.
 */
#include "app/mainwindow/columnguide.h"

#include <QFontMetrics>
#include <QPainter>

namespace app {

ColumnGuide::ColumnGuide(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ColumnGuide"));
    font_ = QFont(QStringLiteral("Courier New"), 10);
    font_.setStyleHint(QFont::Monospace);
}

void ColumnGuide::setEditorFont(const QFont& font)
{
    font_ = font;
    updateGeometry();
    update();
}

// The width is only a hint; the height is one line of the current font plus 4 pixels.
QSize ColumnGuide::sizeHint() const { return { 200, QFontMetrics(font_).height() + 4 }; }

void ColumnGuide::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    p.setFont(font_);
    const QFontMetrics fm(font_);
    // This assumes every character has the width of '0', which holds for the monospaced fonts that
    // Editor Options offers.
    const int cw = fm.horizontalAdvance(QLatin1Char('0'));
    // The editors have no margins: column c starts at (c - 1) character widths.
    for (const char* label : { " 1", "12", "23", "34", "45", "56", "67" }) {
        const int column = QString::fromLatin1(label).trimmed().toInt();
        // With cw = 8, column 12 gives x = 11 * 8 + 4 = 92.
        const int x = (column - 1) * cw + 4;
        // A label with a leading space is drawn one character further left, so its digit sits over
        // the tick: " 1" at x = 4 with cw = 8 starts at -4, and the 1 falls at 4.
        p.drawText(x - (label[0] == ' ' ? cw : 0), fm.ascent() + 2, QString::fromLatin1(label));
        p.drawLine(x, height() - 3, x, height());
    }
}

} // namespace app
