#pragma once
// The array seen from the front: the aperture and the central hole as circles,
// every element as the ellipse its tilted disk shows from the front, its centre
// as a point, and the x and y axes. Drawn from `ws` at every paint.

#include <QWidget>

class Front_Tesk : public QWidget {
    Q_OBJECT
public:
    explicit Front_Tesk(QWidget *parent = nullptr);
    ~Front_Tesk() override;

    // Pixels per metre for a widget of w x h pixels showing an aperture `aperture`:
    // the aperture circle is 50 pixels smaller than the shorter side.
    static double scaleFor(int w, int h, double aperture);

protected:
    void paintEvent(QPaintEvent *event) override;
};
