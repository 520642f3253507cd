#pragma once
// The array preview's first tab: the array seen from the front. The aperture and
// the central hole are circles, every element the ellipse its tilted disk shows
// from the front with its centre as a point, then the x and y axes. Drawn from
// `wizard` at every paint.

#include <QWidget>

class Front_Tesk : public QWidget {
    Q_OBJECT
public:
    explicit Front_Tesk(QWidget *parent = nullptr);
    ~Front_Tesk() override;

    // Pixels per metre for a widget of w x h pixels showing an aperture `aperture`:
    // the aperture circle is 50 pixels smaller than the shorter side.
    static double scaleFor(int w, int h, double aperture);

    // A painter coordinate from a computed one: truncated toward zero, NaN as 0,
    // and held within +-kPixelLimit, far outside any view.
    static constexpr int kPixelLimit = 1 << 20;
    static int pixel(double v);

protected:
    void paintEvent(QPaintEvent *event) override;
};
