#pragma once
// A label for a list such as "Фокус: x= 0 см, y= 0 см, z= 13 см.": where the
// text needs more than one line it breaks only after a colon or a comma, so a
// number never stands on another line than its unit. Its text is what setText
// was given.

#include <QLabel>
#include <QStringList>

class CommaWrapLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The lines the text takes at `width` pixels: its pieces ended by a colon or
    // a comma, as many on a line as fit, each line at least one piece.
    QStringList linesAt(int width) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int framing() const; // frame and margins on each side
    int m_hintHeight = -1;
};
