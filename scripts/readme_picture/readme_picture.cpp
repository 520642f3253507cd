// Opens the main-maximum result window on the estimation found in the folder
// main_max beside this program (as the wizard's transverse quality window would)
// and saves a picture of it.
// Usage: readme_picture <picture.png> <half count x> <half count y> <step x> <step y> <z0>
#include "quality/quality_shows.h"
#include "results/result_wnd_qual.h"
#include "wizard/wizard_state.h"

#include <QApplication>
#include <QPixmap>
#include <QTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 7) {
        std::fprintf(stderr, "usage: readme_picture picture.png Nx Ny dx dy z0\n");
        return 2;
    }
    const double nx = atof(argv[2]), ny = atof(argv[3]), dx = atof(argv[4]), dy = atof(argv[5]);
    const double z0 = atof(argv[6]);
    const QString dir = QCoreApplication::applicationDirPath();

    WizardState &w = wizard;
    w.is_poper = true;
    w.zop = z0;
    w.name_of_file_main_max_poper = dir + "/main_max/AbsField_XY.bin";
    w.file_to_calc_field_in_max = "AbsField_XY.txt";
    w.Nx_G_qual_main = w.Nx_G_qual = int(2 * nx - 1);
    w.Ny_G_qual_main = w.Ny_G_qual = int(2 * ny - 1);

    QualityShowRequest r;
    r.mainLevels = {0.5, 0.7, 0.9};
    const Region region = transverseRegion(z0, nx, ny, dx, dy);
    r.regions = {Plane::Transverse, region, region, Region{}};
    Result_Wnd_qual *wnd = showMainResult(r);
    if (!wnd)
        return 1;
    wnd->move(0, 0);
    QTimer::singleShot(500, [&] {
        const bool ok = wnd->grab().save(QString::fromLocal8Bit(argv[1]));
        app.exit(ok ? 0 : 1);
    });
    return app.exec();
}
