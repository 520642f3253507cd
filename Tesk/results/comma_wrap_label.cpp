#include "results/comma_wrap_label.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

namespace {

// "h: a, b, c." -> {"h:", "a,", "b,", "c."}: a line may break after a colon or
// a comma, and each piece keeps its mark.
QStringList piecesOf(const QString &text)
{
    QStringList pieces;
    int from = 0;
    for (int at = 0; at + 1 < text.size(); ++at) {
        if ((text[at] == ',' || text[at] == ':') && text[at + 1] == ' ') {
            pieces << text.mid(from, at + 1 - from);
            from = at + 2;
        }
    }
    pieces << text.mid(from);
    return pieces;
}

// Height of n lines: the leading between lines may be negative, so the last
// line takes the font's whole height.
int linesHeight(const QFontMetrics &fm, int n)
{
    return (n - 1) * fm.lineSpacing() + fm.height();
}

} // namespace

int CommaWrapLabel::framing() const { return frameWidth() + margin(); }

QStringList CommaWrapLabel::linesAt(int width) const
{
    const QFontMetrics fm(font());
    QStringList lines;
    for (const QString &piece : piecesOf(text())) {
        if (!lines.isEmpty() && fm.horizontalAdvance(lines.last() + ' ' + piece) <= width)
            lines.last() += ' ' + piece;
        else
            lines << piece;
    }
    return lines;
}

int CommaWrapLabel::heightForWidth(int width) const
{
    const int inner = width - 2 * framing();
    return linesHeight(QFontMetrics(font()), int(linesAt(inner).size())) + 2 * framing();
}

// The height the text takes at the label's present width: a label of fixed
// height is given its hint's height, so the hint follows the width (see
// resizeEvent).
QSize CommaWrapLabel::sizeHint() const
{
    const QFontMetrics fm(font());
    const int width = fm.horizontalAdvance(text()) + 2 * framing();
    return QSize(width, heightForWidth(this->width() > 0 ? this->width() : width));
}

void CommaWrapLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    // The width comes from the row, never from the height, so one more layout
    // pass settles it.
    const int height = heightForWidth(width());
    if (height != m_hintHeight) {
        m_hintHeight = height;
        updateGeometry();
    }
}

QSize CommaWrapLabel::minimumSizeHint() const
{
    const QFontMetrics fm(font());
    int widest = 0;
    for (const QString &piece : piecesOf(text()))
        widest = qMax(widest, fm.horizontalAdvance(piece));
    return QSize(widest, fm.height()) + QSize(2 * framing(), 2 * framing());
}

void CommaWrapLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawFrame(&painter);
    const QRect inner = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const QStringList lines = linesAt(inner.width());
    const QFontMetrics fm(font());
    QRect block(0, 0, inner.width(), linesHeight(fm, int(lines.size())));
    block = QStyle::alignedRect(layoutDirection(), alignment() & Qt::AlignVertical_Mask, block.size(), inner);
    for (int i = 0; i < lines.size(); ++i) {
        const QRect line(block.left(), block.top() + i * fm.lineSpacing(), block.width(), fm.height());
        style()->drawItemText(&painter, line, int(alignment() & Qt::AlignHorizontal_Mask), palette(),
                              isEnabled(), lines[i], foregroundRole());
    }
}
