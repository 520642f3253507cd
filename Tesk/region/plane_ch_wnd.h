#pragma once
// The region window: the third wizard page. Tab 0 sets a transverse plane
// z = z0 with its grid, tab 1 an axial plane through the array axis at the
// azimuth phi; both set the focus. Every edit goes straight into `wizard`, refits
// the tab's 3D sketch and decides which buttons may be used.

#include "files/grid.h"
#include "region/region_form.h"
#include "wizard/page_step.h"
#include "wizard/plane.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QTabWidget>

#include <array>
#include <initializer_list>
#include <memory>

class PlaneScene3D;
class QLineEdit;
class QPushButton;

namespace Ui {
class plane_ch_wnd;
}

class plane_ch_wnd : public QTabWidget {
    Q_OBJECT
public:
    explicit plane_ch_wnd(QWidget *parent = nullptr);
    ~plane_ch_wnd() override;

    // Fills both tabs from `wizard` on the way in from the array preview.
    void SetFocusDefault();
    // Recomputes the plane and focus flags for the current tab and sets its buttons.
    void CheckData();
    // Back from a quality window: the tab of its plane, filled with its
    // field-calculation texts (the derived half widths and last z are ignored).
    void NotFirst_poper(QString zop_text, QString Nxp_text, QString Nyp_text, QString dxp_text,
                        QString dyp_text, QString rxp_text, QString ryp_text);
    void NotFirst_prodol(QString zminpr_text, QString phipr_text, QString Nrpr_text,
                         QString Nzpr_text, QString drpr_text, QString dzpr_text,
                         QString zmaxpr_text, QString rpr_text);

signals:
    // Back or Next, pressed on the transverse tab (0) or the axial tab (1).
    void stepAsked(PageStep step, int tab);

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void tabChanged();

    void on_Button_def_clicked();
    void on_Button_def_2_clicked();
    void on_pushButton_8_clicked();
    void on_pushButton_10_clicked();
    void on_pushButton_7_clicked();
    void on_pushButton_9_clicked();
    void on_Help_Button_Poper_clicked();
    void on_Help_Button_Axial_clicked();
    // Field calculation: the run and the result request of each tab.
    void on_pushButton_4_clicked();
    void on_pushButton_3_clicked();
    void on_pushButton_6_clicked();
    void on_pushButton_5_clicked();

    // Transverse tab.
    void on_lineEdit_textChanged(QString);
    void on_lineEdit_2_textChanged(QString);
    void on_lineEdit_3_textChanged(QString);
    void on_lineEdit_10_textChanged(QString);
    void on_lineEdit_11_textChanged(QString);
    void on_X_Focus_Poper_textChanged(QString);
    void on_Y_Focus_Poper_textChanged(QString);
    void on_Z_Focus_Poper_textChanged(QString);
    // Axial tab.
    void on_lineEdit_4_textChanged(QString);
    void on_lineEdit_5_textChanged(QString);
    void on_lineEdit_6_textChanged(QString);
    void on_lineEdit_7_textChanged(QString);
    void on_lineEdit_8_textChanged(QString);
    void on_lineEdit_9_textChanged(QString);
    void on_X_Focus_Axial_textChanged(QString);
    void on_Y_Focus_Axial_textChanged(QString);
    void on_Z_Focus_Axial_textChanged(QString);

private:
    enum class Unit { Length, Plain }; // Length: typed in cm, held in m
    enum class Zoom { MayReset, KeepFit };

    // A region value of a tab: its field, where the value goes and its text flag.
    struct RegionValue {
        QLineEdit *field;
        double *value;
        bool *isSet;
        Unit unit;
    };

    // Everything one tab's rules work on; the tabs differ only in these values.
    struct TabParts {
        QList<RegionValue> region; // in the order a fill writes them
        std::array<QLineEdit *, 3> focus;
        PlaneScene3D *view;
        QPushButton *run;
        QPushButton *next;
        QPushButton *results;
        void (*recomputeDerived)();
    };

    // What the edit of one field does beyond the common step.
    struct FieldRule {
        Plane tab;
        double *value;
        bool *isSet;
        Unit unit;
        Zoom zoom;
        int display; // index into m_displays, or -1
    };

    void edited(QLineEdit *field);
    QList<QLineEdit *> regionFields(Plane tab) const;
    Plane currentTab() const;
    TabParts &parts(Plane tab) { return m_tabs[size_t(tab)]; }
    const TabParts &parts(Plane tab) const { return m_tabs[size_t(tab)]; }

    void refitView(Plane tab, Zoom zoom);
    void applyButtonRule(Plane tab);
    void computeFlags(Plane tab);
    void fillRegion(Plane tab);
    void fillFocus(Plane tab);
    // Back from a quality window: the tab of its plane, filled with its texts.
    struct TextForField {
        QLineEdit *field;
        bool isSet; // the field's text flag in wizard
        const QString &text;
    };
    void fillFromTexts(Plane tab, std::initializer_list<TextForField> texts);
    void disableResults();

    Ui::plane_ch_wnd *ui;
    // Grid of the last field calculation started here; each result window of
    // that run takes a copy.
    std::unique_ptr<Grid> G;
    std::array<TabParts, 2> m_tabs; // by plane, in the order of the tabs
    QHash<const QLineEdit *, FieldRule> m_fields;
    QList<region_form::Display> m_displays;
};
