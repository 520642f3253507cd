#pragma once
// What the end-to-end tests of the runs share: the regions they type into the
// region and quality windows, an application folder with the real calculator
// behind the work folders' scripts, the wizard's state at the start of a case,
// a run started from its button and waited for, and the result window that a
// show button opens.

#include "tesk_test_support.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class QWidget;
class plane_ch_wnd;

namespace tesk_test {

// Inline, so that a test's own constants made from them are initialised after them.

// The region window's transverse tab: 5 x 3 nodes on the focal plane z = 8 cm.
inline const QStringList kFocalPlaneRegion = {"lineEdit=8", "lineEdit_2=0.1", "lineEdit_3=0.1",
                                              "lineEdit_10=3", "lineEdit_11=2"};

// The quality windows' field-calculation regions: axial z 6 ... 10 cm (5 nodes
// of 1 cm), r ±2 cm (3 points of 1 cm); transverse at z0 8 cm, ±2 cm (3 points
// of 1 cm) both ways. Their focus shifts inside them: axial z 7 ... 9 cm (3 nodes),
// r ±0.5 cm (2 points); transverse ±0.5 cm (2 points) both ways.
inline const QStringList kAxialFieldRegion = {"lineEdit_21=6", "lineEdit_16=0", "lineEdit_17=3",
                                              "lineEdit_15=5", "lineEdit_19=1", "lineEdit_20=1"};
inline const QStringList kAxialShiftRegion = {"lineEdit_6=7", "lineEdit_7=1", "lineEdit_8=0.5", "lineEdit_10=3",
                                              "lineEdit_11=2"};
inline const QStringList kTransverseFieldRegion = {"lineEdit_4=8", "lineEdit_5=1", "lineEdit_6=1",
                                                   "lineEdit_17=3", "lineEdit_16=3"};
inline const QStringList kTransverseShiftRegion = {"lineEdit_2=0.5", "lineEdit_3=0.5", "lineEdit_10=2",
                                                   "lineEdit_11=2"};

// The test program's application folder with the real calculator behind calc
// and, with `estimations`, behind the shipped scripts of main_max and side_max;
// null (after a warning) when something could not be put there.
std::unique_ptr<AppFolder> appFolderWithCalculator(bool estimations);

// `wizard` as an end-to-end case starts: the small array in water with these
// elements (x, -y in m) and the focus at (0, 0, 8 cm), every focus field set.
void startWizard(const QList<QList<double>> &elements);

// Clicks a run button of a page, answers the wait notice and waits for the
// calculator's done marker in the work folder `folder` of `app`.
bool runAndWait(const AppFolder &app, QWidget *page, const char *runButton, const QString &folder);

// A shown region window on `tab` with `region` typed in that has run its field
// calculation to the end; null when the run did not start or finish.
plane_ch_wnd *fieldPageThatRan(const AppFolder &app, int tab, const QStringList &region);

// The shown result windows of every kind.
QList<QWidget *> shownResultWindows();

// Clicks a results or show button of a page; the one result window it opened, or
// null (after a warning) when it opened none or showed a box.
QWidget *clickShow(QWidget *page, const char *showButton);

} // namespace tesk_test
