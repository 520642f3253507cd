#include "array/mainwindow.h"
#include "ui_mainwindow.h"

#include "array/build_list_of_elem.h"
#include "wizard/input_set.h"
#include "wizard/messages.h"
#include "wizard/window_look.h"
#include "wizard/wizard_state.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QProcess>
#include <QRegExpValidator>
#include <QScreen>
#include <QSysInfo>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

namespace msg = tesk::msg;

// Longest text the user may type into a numeric edit.
constexpr int kMaxInputLength = 6;

// Non-negative numbers and, for x and y of the focus, an optional leading minus;
// no exponent. A text without the point (12) is taken as typed.
const char *const kNonNegativePattern = "^[0-9]*[.]{1}[0-9]*$";
const char *const kSignedPattern = "^[-]{0,1}[0-9]*[.]{1}[0-9]*$";

// Indices of the required inputs in MainWindow::CH.
enum InputFlag {
    kFileFlag = 0,
    kApertureFlag = 1,
    kCurvatureFlag = 2,
    kFrequencyFlag = 3,
    kElementRadiusFlag = 4,
    kDensityFlag = 5,
    kSpeedFlag = 6,
    kHoleFlag = 7,
    kFocusYFlag = 8,
    kFocusZFlag = 9,
    kPressureFlag = 10,
    kIntensityFlag = 11,
    kFocusXFlag = 12,
};

// How an edit may be typed: a number of the non-negative or of the signed
// pattern, at most kMaxInputLength characters; or any text (the element file).
enum class Typing { Free, NonNegative, Signed };

QString g6(double v) { return QString::number(v, 'g', 6); }

// One required input: its edit, its flag in CH, how it is typed, its text for
// what the record holds (in the form's units), and what "Продолжить" stores from
// its text (nothing for the element file, which Continue takes first, and for
// the intensity, whose amplitude comes through the coupled pressure edit).
struct Input {
    QLineEdit *Ui::MainWindow::*edit;
    int flag;
    Typing typing;
    QString (*shown)();
    void (*store)(const QString &text);
};

// The 13 inputs in the order the example and the refill fill them; the button
// "Продолжить" is enabled just before the focus, the last three.
const Input kInputs[] = {
    {&Ui::MainWindow::lineEdit, kApertureFlag, Typing::NonNegative, [] { return g6(wizard.A * 100); },
     [](const QString &t) { wizard.A = t.toDouble() / 100; }},
    // 32-bit throughout: the text read as a float and divided as one.
    {&Ui::MainWindow::lineEdit_2, kCurvatureFlag, Typing::NonNegative, [] { return g6(wizard.R * 100); },
     [](const QString &t) { wizard.R = t.toFloat() / 100.0f; }},
    {&Ui::MainWindow::lineEdit_4, kFrequencyFlag, Typing::NonNegative, [] { return g6(wizard.nu / 1e6); },
     [](const QString &t) { wizard.nu = t.toDouble() * 1e6; }},
    {&Ui::MainWindow::lineEdit_5, kElementRadiusFlag, Typing::NonNegative, [] { return g6(wizard.r * 100); },
     [](const QString &t) { wizard.r = t.toDouble() / 100; }},
    {&Ui::MainWindow::lineEdit_6, kSpeedFlag, Typing::NonNegative, [] { return g6(wizard.c); },
     [](const QString &t) { wizard.c = t.toDouble(); }},
    {&Ui::MainWindow::lineEdit_7, kDensityFlag, Typing::NonNegative, [] { return g6(wizard.ro); },
     [](const QString &t) { wizard.ro = t.toDouble(); }},
    {&Ui::MainWindow::lineEdit_9, kHoleFlag, Typing::NonNegative, [] { return g6(wizard.rotv * 100); },
     [](const QString &t) { wizard.rotv = t.toDouble() / 100; }},
    {&Ui::MainWindow::lineEdit_8, kFileFlag, Typing::Free, [] { return MainWindow::name; }, nullptr},
    {&Ui::MainWindow::lineEdit_10, kPressureFlag, Typing::NonNegative, [] { return g6(wizard.initpres / 1e6); },
     [](const QString &t) { wizard.initpres = t.toDouble() * 1e6; }},
    {&Ui::MainWindow::lineEdit_13, kIntensityFlag, Typing::NonNegative,
     [] { return g6(MainWindow::initintens / 1e4); }, nullptr},
    {&Ui::MainWindow::lineEdit_3, kFocusXFlag, Typing::Signed, [] { return g6(wizard.xF * 100); },
     [](const QString &t) {
         wizard.xF = t.toDouble() / 100;
         wizard.xF_is_set = !t.isEmpty();
     }},
    {&Ui::MainWindow::lineEdit_11, kFocusYFlag, Typing::Signed, [] { return g6(wizard.yF * 100); },
     [](const QString &t) {
         wizard.yF = t.toDouble() / 100;
         wizard.yF_is_set = !t.isEmpty();
     }},
    {&Ui::MainWindow::lineEdit_12, kFocusZFlag, Typing::NonNegative, [] { return g6(wizard.zF * 100); },
     [](const QString &t) {
         wizard.zF = t.toDouble() / 100;
         wizard.zF_is_set = !t.isEmpty();
     }},
};
static_assert(std::size(kInputs) == size_t(MainWindow::kmax));

const Input &inputOf(QLineEdit *Ui::MainWindow::*edit)
{
    return *std::find_if(std::begin(kInputs), std::end(kInputs), [edit](const Input &in) { return in.edit == edit; });
}

// The pressure/intensity coupling through the medium (Pa, W/m2).
double coupledIntensity(double pressure, double ro, double c) { return pressure * pressure / 2 / ro / c; }
double coupledPressure(double intensity, double ro, double c) { return std::sqrt(2 * ro * c * intensity); }

// The example array: a typical bowl for ultrasound surgery, its element file
// beside the program, driven at the amplitude the chosen mode types (the other
// one coupled to it).
void setExampleArray(bool pressureMode)
{
    wizard.A = 0.17;
    wizard.R = 0.13f;
    wizard.nu = 1e6;
    wizard.r = 0.0035;
    wizard.c = 1500;
    wizard.ro = 1000;
    wizard.rotv = 0.02;
    if (pressureMode) {
        wizard.initpres = 2.5e5;
        MainWindow::initintens = coupledIntensity(wizard.initpres, wizard.ro, wizard.c);
    } else {
        MainWindow::initintens = 2.0833e4;
        wizard.initpres = coupledPressure(MainWindow::initintens, wizard.ro, wizard.c);
    }
    wizard.xF = 0;
    wizard.yF = 0;
    wizard.zF = static_cast<double>(wizard.R);
    MainWindow::name = QCoreApplication::applicationDirPath() + QStringLiteral("/Elements_Brel_Toskin.txt");
}

} // namespace

QVector<bool> MainWindow::CH;
int MainWindow::k = 0;
QString MainWindow::name;
double MainWindow::initintens = 0;

bool hasTxtSuffix(const QString &name) { return name.endsWith(QLatin1String(".txt"), Qt::CaseSensitive); }

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent), ui(new Ui::MainWindow)
{
    CH.fill(false, kmax);

    ui->setupUi(this);
    setWindowTitle(msg::kParametersWindowTitle);

    const QRegExp nonNegative(QString::fromLatin1(kNonNegativePattern), Qt::CaseSensitive, QRegExp::RegExp);
    const QRegExp signedNumber(QString::fromLatin1(kSignedPattern), Qt::CaseSensitive, QRegExp::RegExp);
    for (const Input &in : kInputs) {
        if (in.typing == Typing::Free)
            continue;
        QLineEdit *e = ui->*in.edit;
        e->setValidator(new QRegExpValidator(in.typing == Typing::Signed ? signedNumber : nonNegative, this));
        e->setMaxLength(kMaxInputLength);
        // A number written by the program may be longer than the typing limit
        // (putText lifts it); once the user shortens it, the limit is back.
        connect(e, &QLineEdit::textEdited, this, [e](const QString &text) {
            if (e->maxLength() > kMaxInputLength)
                e->setMaxLength(qMax(kMaxInputLength, static_cast<int>(text.size())));
        });
    }

    applyWindowLook(this);
    setGeometry(x(), y(), minimumWidth(), minimumHeight());
    moveToCenter();
}

MainWindow::~MainWindow() { delete ui; }

void MainWindow::moveToCenter()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QPoint c = screen->availableGeometry().center();
    move(c.x() - width() / 2, c.y() - height() / 2);
}

void MainWindow::resizeEvent(QResizeEvent *) {}

void MainWindow::closeEvent(QCloseEvent *event) { wizardPageCloseEvent(this, event); }

void MainWindow::setNumber(QLineEdit *edit, double value)
{
    putText(edit, g6(value), true);
}

void MainWindow::putText(QLineEdit *edit, const QString &text, bool number)
{
    // A cut number would be a different one (1.5e-05 cut to 1.5e-0 reads as 1.5),
    // and "Продолжить" reads the edits: keep the whole text.
    if (number)
        edit->setMaxLength(qMax(kMaxInputLength, static_cast<int>(text.size())));
    edit->setText(text);
}

void MainWindow::fillFromRecord()
{
    // Every text is taken before the first goes in: each edit's handler runs as
    // its text changes, and the coupling rewrites the record's medium and
    // amplitudes from whatever the form holds at that moment.
    QStringList texts;
    for (const Input &in : kInputs)
        texts << in.shown();
    for (size_t i = 0; i < std::size(kInputs); ++i) {
        const Input &in = kInputs[i];
        if (in.flag == kFocusXFlag)
            ui->pushButton_2->setEnabled(true);
        putText(ui->*in.edit, texts[int(i)], in.typing != Typing::Free);
    }
    CH.fill(true, kmax);
}

void MainWindow::updateContinue()
{
    k = static_cast<int>(std::count(CH.cbegin(), CH.cend(), true));
    ui->pushButton_2->setEnabled(k == kmax);
}

void MainWindow::markInput(QLineEdit *Ui::MainWindow::*edit)
{
    CH[inputOf(edit).flag] = !(ui->*edit)->text().isEmpty();
    updateContinue();
}

// Plain inputs.
void MainWindow::on_lineEdit_textChanged(QString) { markInput(&Ui::MainWindow::lineEdit); }
void MainWindow::on_lineEdit_2_textChanged(QString) { markInput(&Ui::MainWindow::lineEdit_2); }
void MainWindow::on_lineEdit_4_textChanged(QString) { markInput(&Ui::MainWindow::lineEdit_4); }
void MainWindow::on_lineEdit_5_textChanged(QString) { markInput(&Ui::MainWindow::lineEdit_5); }
void MainWindow::on_lineEdit_9_textChanged(QString) { markInput(&Ui::MainWindow::lineEdit_9); }
void MainWindow::on_lineEdit_3_textChanged(QString) { markInput(&Ui::MainWindow::lineEdit_3); }
void MainWindow::on_lineEdit_11_textChanged(QString) { markInput(&Ui::MainWindow::lineEdit_11); }
void MainWindow::on_lineEdit_12_textChanged(QString) { markInput(&Ui::MainWindow::lineEdit_12); }

// Inputs of the coupling: density and speed mark first, the amplitudes couple first.
void MainWindow::on_lineEdit_7_textChanged(QString)
{
    markInput(&Ui::MainWindow::lineEdit_7);
    couple();
}

void MainWindow::on_lineEdit_6_textChanged(QString)
{
    markInput(&Ui::MainWindow::lineEdit_6);
    couple();
}

void MainWindow::on_lineEdit_10_textChanged(QString)
{
    couple();
    markInput(&Ui::MainWindow::lineEdit_10);
}

void MainWindow::on_lineEdit_13_textChanged(QString)
{
    couple();
    markInput(&Ui::MainWindow::lineEdit_13);
}

void MainWindow::couple()
{
    const QLineEdit *density = ui->lineEdit_7;
    const QLineEdit *speed = ui->lineEdit_6;
    // A density or speed of 0 (or a text such as "." that reads as 0) would divide
    // by zero below: the other amplitude then stays undetermined, as with an empty
    // edit, and "Продолжить" refuses the zero.
    const auto unusable = [](const QLineEdit *e) { return e->text().isEmpty() || e->text().toDouble() == 0; };
    // Takes the medium into the record when the typed amplitude can be coupled;
    // otherwise blanks the other amplitude.
    const auto ready = [&](const QLineEdit *typed, QLineEdit *other) {
        if (typed->text().isEmpty() || unusable(density) || unusable(speed)) {
            other->setText(QStringLiteral(" "));
            return false;
        }
        wizard.ro = density->text().toDouble();
        wizard.c = speed->text().toDouble();
        return true;
    };

    if (ui->radioButton->isChecked()) {
        if (!ready(ui->lineEdit_10, ui->lineEdit_13))
            return;
        wizard.initpres = ui->lineEdit_10->text().toDouble() * 1e6;
        initintens = coupledIntensity(wizard.initpres, wizard.ro, wizard.c);
        setNumber(ui->lineEdit_13, initintens / 1e4);
    } else if (ui->radioButton_2->isChecked()) {
        if (!ready(ui->lineEdit_13, ui->lineEdit_10))
            return;
        initintens = ui->lineEdit_13->text().toDouble() * 1e4;
        wizard.initpres = coupledPressure(initintens, wizard.ro, wizard.c);
        setNumber(ui->lineEdit_10, wizard.initpres / 1e6);
    }
}

void MainWindow::on_lineEdit_8_textChanged(const QString &text)
{
    if (text.isEmpty()) {
        CH[kFileFlag] = false;
    } else if (hasTxtSuffix(text)) {
        CH[kFileFlag] = true;
        name = text;
    } else {
        CH[kFileFlag] = false;
    }
    updateContinue();
}

void MainWindow::on_radioButton_clicked()
{
    if (ui->radioButton->isChecked()) {
        ui->lineEdit_10->setEnabled(true);
        ui->lineEdit_13->setEnabled(false);
    }
}

void MainWindow::on_radioButton_2_clicked()
{
    if (ui->radioButton_2->isChecked()) {
        ui->lineEdit_13->setEnabled(true);
        ui->lineEdit_10->setEnabled(false);
    }
}

void MainWindow::on_pushButton_clicked()
{
    wizard.Elem.clear();
    name.clear();

    // Qt's own dialog, with its texts in Russian whatever translations are installed.
    QFileDialog dialog(nullptr, QString(), QString());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setWindowTitle(msg::kOpenFileTitle);
    setFileDialogTexts(dialog, msg::kOpenButton);
    dialog.setWindowIcon(windowIcon());
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        name = dialog.selectedFiles().constFirst();

    if (!name.isEmpty()) {
        ui->lineEdit_8->setText(name);
        CH[kFileFlag] = hasTxtSuffix(name);
    } else if (ui->lineEdit_8->text().isEmpty()) {
        CH[kFileFlag] = false;
    } else {
        name = ui->lineEdit_8->text();
        CH[kFileFlag] = hasTxtSuffix(name);
    }
    updateContinue();
}

QString MainWindow::unusableInput() const
{
    // Each of these divides somewhere (the coupling, the wave number, the
    // element's tilt on the bowl, the plots' scale, which a field of zeros
    // leaves empty): a zero must not get into the record. The amplitude is the
    // one the chosen mode types; the other one follows it.
    const bool intensityMode = ui->radioButton_2->isChecked();
    const struct {
        const QLineEdit *edit;
        const QString &what;
    } inputs[] = {
        {ui->lineEdit_2, msg::kCurvatureRadiusName},
        {ui->lineEdit_4, msg::kFrequencyName},
        {ui->lineEdit_5, msg::kElementRadiusName},
        {ui->lineEdit_7, msg::kDensityName},
        {ui->lineEdit_6, msg::kSpeedOfSoundName},
        {intensityMode ? ui->lineEdit_13 : ui->lineEdit_10,
         intensityMode ? msg::kIntensityOnElementName : msg::kPressureOnElementName},
    };
    for (const auto &in : inputs) {
        if (!(in.edit->text().toDouble() > 0))
            return msg::kInputNotPositive.arg(in.what);
    }
    return {};
}

void MainWindow::on_pushButton_2_clicked()
{
    name = ui->lineEdit_8->text();
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        showError(this, msg::kNoSuchElementFile);
        return;
    }

    const QString unusable = unusableInput();
    if (!unusable.isEmpty()) {
        showError(this, unusable);
        return;
    }

    for (const Input &in : kInputs)
        if (in.store)
            in.store((ui->*in.edit)->text());

    if (!build_list_of_elem(name)) {
        showError(this, msg::kElementFileUnreadable);
        return;
    }

    if (wizard.A > 2 * static_cast<double>(wizard.R)) {
        showError(this, msg::kApertureTooLarge);
        return;
    }
    if (wizard.r > wizard.A / 2) {
        showError(this, msg::kElementTooLarge);
        return;
    }
    if (wizard.rotv >= wizard.A / 2) {
        showError(this, msg::kHoleTooLarge);
        return;
    }
    // The calculator leaves out an element beyond the rim and tells only its own
    // log: the field would be another array's than the one drawn. Judged as it
    // reads the element file of the transverse plane and of the axial plane at
    // the azimuth the region window holds; a run on another azimuth judges again
    // as it writes its input.
    std::optional<input_set::ElementBeyondRim> beyond;
    for (const double angle : {0.0, input_set::planeAngle(wizard.phipr)}) {
        const std::optional<input_set::ElementBeyondRim> e = input_set::elementBeyondRim(wizard, angle);
        if (e && (!beyond || e->position < beyond->position))
            beyond = e;
    }
    if (beyond) {
        showError(this, input_set::beyondRimText(*beyond));
        return;
    }

    emit stepAsked(PageStep::Next, 0);
}

void MainWindow::on_pushButton_3_clicked()
{
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/help.pdf");
    const auto complain = [this] { showError(this, msg::kHelpUnopened); };
    if (!QFile::exists(path)) {
        complain();
        return;
    }
    // The desktop's opener starts even when no application takes PDF documents,
    // and only its exit tells: a start that fails or an exit other than 0 (no
    // viewer, the viewer refused the file) is reported, whenever it comes.
    auto *opener = new QProcess(this);
    connect(opener, &QProcess::errorOccurred, this, [opener, complain](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            opener->deleteLater();
            complain();
        }
    });
    connect(opener, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this,
            [opener, complain](int code, QProcess::ExitStatus status) {
                opener->deleteLater();
                if (status != QProcess::NormalExit || code != 0)
                    complain();
            });
    opener->start(QStringLiteral("xdg-open"), {path});
}

void MainWindow::on_pushButton_4_clicked()
{
    showAbout(this, msg::kAboutTitle, msg::kAbout.arg(QSysInfo::WordSize));
}

void MainWindow::on_pushButton_5_clicked()
{
    setExampleArray(ui->radioButton->isChecked());
    fillFromRecord(); // the example prevails over whatever the form held
    showAbout(this, msg::kExampleNoteTitle, msg::kExampleNote);
}

void MainWindow::not_first() { fillFromRecord(); }
