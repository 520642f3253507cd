#pragma once
// What the two quality windows share beyond their forms: the grid and the
// readiness of their last runs, an estimation started from the form as it
// stands, the offer of the shows, the Back step and the exit question. Each
// window adds its form, its plane's regions and the slots its form names.

#include "files/grid.h"
#include "quality/quality_shows.h"
#include "results/region_names.h"
#include "wizard/page_step.h"
#include "wizard/region.h"
#include "wizard/work_folders.h"

#include <QStringList>
#include <QWidget>

#include <memory>

class PlaneScene3D;
class QPushButton;

class QualityWindow : public QWidget {
    Q_OBJECT
public:
    // Grid of the focus-shift region of the last run that started the
    // calculator; each single result window takes a copy.
    std::unique_ptr<Grid> G;
    bool main_is_ready = false;
    bool side_is_ready = false;

    // The field-calculation column's texts as they stand, in the order the
    // region window's NotFirst_… of the plane takes them (Back hands them over).
    virtual QStringList fieldCalcTexts() const = 0;

signals:
    // Back was pressed (PageStep::Back, tab 0).
    void stepAsked(PageStep step, int tab);

protected:
    explicit QualityWindow(QWidget *parent);
    void closeEvent(QCloseEvent *event) override;

    // The estimation in `folder` with the form's regions: a run that got past
    // its checks is recorded in `record`; once the calculator has started the
    // window keeps the run's grid and offers its results.
    void startRun(WorkFolder folder, QualityRecord &record);
    void askBack();
    // The end of every edit of the form: the view follows (zoom 1 while neither
    // region is complete), and the run buttons follow the form's completeness;
    // any edit makes an earlier result stale.
    void editDone(PlaneScene3D *view, bool fieldComplete, QPushButton *runMain, QPushButton *runSide);

private:
    // The form's field-calculation column into `wizard`, as a run needs it.
    virtual void storeFieldColumn() = 0;
    virtual Region fieldRegion() const = 0;
    virtual Region shiftRegion() const = 0;
    // The show buttons: main, side and combined.
    virtual QualityShowButtons showButtons() const = 0;
};
