#include "array/mainwindow.h"
#include "ui_mainwindow.h"

#include "array/build_list_of_elem.h"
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

#include <cmath>

namespace {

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

const char *const kErrNoFile = "Такого файла не существует! Выберете другой файл.";
const char *const kErrElements = "Ошибка при чтении массива элементов. Проверьте текстовый файл!";
const char *const kErrAperture =
    "Радиус решетки превышает радиус кривизны. Проверьте правильность введенных параметров!";
const char *const kErrElementRadius =
    "Радиус элемента превышает радиус решетки. Проверьте правильность введенных параметров!";
const char *const kErrHole =
    "Радиус отверстия превышает радиус решетки. Проверьте правильность введенных параметров!";
const char *const kErrHelp = "Невозможно открыть pdf файл!";
const char *const kErrNotPositive =
    "Параметр «%1» должен быть больше нуля. Проверьте правильность введенных параметров!";

// The example array: a typical bowl for ultrasound surgery.
constexpr double kExampleA = 0.17;
constexpr float kExampleR = 0.13f;
constexpr double kExampleNu = 1e6;
constexpr double kExampleElementRadius = 0.0035;
constexpr double kExampleC = 1500;
constexpr double kExampleRo = 1000;
constexpr double kExampleHole = 0.02;
constexpr double kExamplePressure = 2.5e5;   // Pa
constexpr double kExampleIntensity = 2.0833e4; // W/m2
const char *const kExampleFile = "/Elements_Brel_Toskin.txt";

const char *const kExampleNoteTitle = "Параметры по умолчанию ";
const char *const kExampleNote =
    "В качестве примера рассмотрена типичная решетка для ультразвуковой хирургии:<br /><br />"
    "сферическая чаша диаметром 17 см с радиусом кривизны 13 см и центральным отверстием "
    "радиусом 2 см, на которой размещены 256 круглых элементов радиусом 0,35 см. Элементы "
    "расположены без перекрытий по спирали, заполняющей кольцо между отверстием и краем "
    "чаши, что уменьшает побочные максимумы поля при смещении фокуса. Рабочая частота "
    "1 МГц, среда — вода (плотность 1000 кг/м<sup>3</sup>, скорость звука 1500 м/с), "
    "фокус — в центре кривизны чаши.";

QString aboutText()
{
    return QStringLiteral("Veltrin 1.0 (%1 bit)").arg(QSysInfo::WordSize)
           + QStringLiteral("<br /><br />"
                            "© 2026 Veltrin developers. Все права защищены."
                            "<br /><br />"
                            "Авторы: разработчики проекта Veltrin."
                            "<br /><br />"
                            "Интерфейс (Tesk) и программа расчета поля (Pondrix): "
                            "разработчики проекта Veltrin.");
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
    setWindowTitle(QStringLiteral("Ввод параметров"));

    const QRegExp nonNegative(QString::fromLatin1(kNonNegativePattern), Qt::CaseSensitive, QRegExp::RegExp);
    const QRegExp signedNumber(QString::fromLatin1(kSignedPattern), Qt::CaseSensitive, QRegExp::RegExp);
    for (QLineEdit *e : {ui->lineEdit, ui->lineEdit_2, ui->lineEdit_4, ui->lineEdit_5, ui->lineEdit_9,
                         ui->lineEdit_7, ui->lineEdit_6, ui->lineEdit_12, ui->lineEdit_10, ui->lineEdit_13}) {
        e->setValidator(new QRegExpValidator(nonNegative, this));
    }
    for (QLineEdit *e : {ui->lineEdit_3, ui->lineEdit_11})
        e->setValidator(new QRegExpValidator(signedNumber, this));

    for (QLineEdit *e : {ui->lineEdit, ui->lineEdit_2, ui->lineEdit_4, ui->lineEdit_5, ui->lineEdit_9,
                         ui->lineEdit_7, ui->lineEdit_6, ui->lineEdit_12, ui->lineEdit_10, ui->lineEdit_13,
                         ui->lineEdit_3, ui->lineEdit_11}) {
        e->setMaxLength(kMaxInputLength);
        // A number written by the program may be longer than the typing limit
        // (setNumber lifts it); once the user shortens it, the limit is back.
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
    // A cut text would be a different number (1.5e-05 cut to 1.5e-0 reads as 1.5),
    // and "Продолжить" reads the edits: keep the whole text.
    const QString text = QString::number(value, 'g', 6);
    edit->setMaxLength(qMax(kMaxInputLength, static_cast<int>(text.size())));
    edit->setText(text);
}

void MainWindow::updateContinue()
{
    k = static_cast<int>(std::count(CH.cbegin(), CH.cend(), true));
    ui->pushButton_2->setEnabled(k == kmax);
}

void MainWindow::markInput(int index, const QLineEdit *edit)
{
    CH[index] = !edit->text().isEmpty();
    updateContinue();
}

// Plain inputs.
void MainWindow::on_lineEdit_textChanged(QString) { markInput(kApertureFlag, ui->lineEdit); }
void MainWindow::on_lineEdit_2_textChanged(QString) { markInput(kCurvatureFlag, ui->lineEdit_2); }
void MainWindow::on_lineEdit_4_textChanged(QString) { markInput(kFrequencyFlag, ui->lineEdit_4); }
void MainWindow::on_lineEdit_5_textChanged(QString) { markInput(kElementRadiusFlag, ui->lineEdit_5); }
void MainWindow::on_lineEdit_9_textChanged(QString) { markInput(kHoleFlag, ui->lineEdit_9); }
void MainWindow::on_lineEdit_3_textChanged(QString) { markInput(kFocusXFlag, ui->lineEdit_3); }
void MainWindow::on_lineEdit_11_textChanged(QString) { markInput(kFocusYFlag, ui->lineEdit_11); }
void MainWindow::on_lineEdit_12_textChanged(QString) { markInput(kFocusZFlag, ui->lineEdit_12); }

// Inputs of the coupling: density and speed mark first, the amplitudes couple first.
void MainWindow::on_lineEdit_7_textChanged(QString)
{
    markInput(kDensityFlag, ui->lineEdit_7);
    couple();
}

void MainWindow::on_lineEdit_6_textChanged(QString)
{
    markInput(kSpeedFlag, ui->lineEdit_6);
    couple();
}

void MainWindow::on_lineEdit_10_textChanged(QString)
{
    couple();
    markInput(kPressureFlag, ui->lineEdit_10);
}

void MainWindow::on_lineEdit_13_textChanged(QString)
{
    couple();
    markInput(kIntensityFlag, ui->lineEdit_13);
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
        initintens = wizard.initpres * wizard.initpres / 2 / wizard.ro / wizard.c;
        setNumber(ui->lineEdit_13, initintens / 1e4);
    } else if (ui->radioButton_2->isChecked()) {
        if (!ready(ui->lineEdit_13, ui->lineEdit_10))
            return;
        initintens = ui->lineEdit_13->text().toDouble() * 1e4;
        wizard.initpres = std::sqrt(2 * wizard.ro * wizard.c * initintens);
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
    dialog.setWindowTitle(QStringLiteral("Открыть файл"));
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Папка:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Имя файла:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Тип файлов:"));
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Открыть"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Отмена"));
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
    // element's tilt on the bowl): a zero must not get into the record.
    const struct {
        const QLineEdit *edit;
        const char *what;
    } inputs[] = {
        {ui->lineEdit_2, "Радиус кривизны"}, {ui->lineEdit_4, "Рабочая частота"},
        {ui->lineEdit_5, "Радиус элемента"}, {ui->lineEdit_7, "Плотность"},
        {ui->lineEdit_6, "Скорость звука"},
    };
    for (const auto &in : inputs) {
        if (!(in.edit->text().toDouble() > 0))
            return QString::fromUtf8(kErrNotPositive).arg(QString::fromUtf8(in.what));
    }
    return {};
}

void MainWindow::on_pushButton_2_clicked()
{
    name = ui->lineEdit_8->text();
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        showError(this, QString::fromUtf8(kErrNoFile));
        return;
    }

    const QString unusable = unusableInput();
    if (!unusable.isEmpty()) {
        showError(this, unusable);
        return;
    }

    wizard.A = ui->lineEdit->text().toDouble() / 100;
    wizard.r = ui->lineEdit_5->text().toDouble() / 100;
    wizard.R = ui->lineEdit_2->text().toFloat() / 100.0f;
    wizard.nu = ui->lineEdit_4->text().toDouble() * 1e6;
    wizard.c = ui->lineEdit_6->text().toDouble();
    wizard.ro = ui->lineEdit_7->text().toDouble();
    wizard.rotv = ui->lineEdit_9->text().toDouble() / 100;
    wizard.xF = ui->lineEdit_3->text().toDouble() / 100;
    wizard.xF_is_set = !ui->lineEdit_3->text().isEmpty();
    wizard.yF = ui->lineEdit_11->text().toDouble() / 100;
    wizard.yF_is_set = !ui->lineEdit_11->text().isEmpty();
    wizard.zF = ui->lineEdit_12->text().toDouble() / 100;
    wizard.zF_is_set = !ui->lineEdit_12->text().isEmpty();
    wizard.initpres = ui->lineEdit_10->text().toDouble() * 1e6;

    if (!build_list_of_elem(name)) {
        showError(this, QString::fromUtf8(kErrElements));
        return;
    }

    if (wizard.A > 2 * static_cast<double>(wizard.R)) {
        showError(this, QString::fromUtf8(kErrAperture));
        return;
    }
    if (wizard.r > wizard.A / 2) {
        showError(this, QString::fromUtf8(kErrElementRadius));
        return;
    }
    if (wizard.rotv >= wizard.A / 2) {
        showError(this, QString::fromUtf8(kErrHole));
        return;
    }

    emit stepAsked(PageStep::Next, 0);
}

void MainWindow::on_pushButton_3_clicked()
{
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/help.pdf");
    const auto complain = [this] { showError(this, QString::fromUtf8(kErrHelp)); };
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
    showAbout(this, QStringLiteral("О Veltrin"), aboutText());
}

void MainWindow::on_pushButton_5_clicked()
{
    const bool pressureMode = ui->radioButton->isChecked();
    wizard.A = kExampleA;
    wizard.R = kExampleR;
    wizard.nu = kExampleNu;
    wizard.r = kExampleElementRadius;
    wizard.c = kExampleC;
    wizard.ro = kExampleRo;
    wizard.rotv = kExampleHole;
    if (pressureMode)
        wizard.initpres = kExamplePressure;
    else
        initintens = kExampleIntensity;
    wizard.xF = 0;
    wizard.yF = 0;
    wizard.zF = static_cast<double>(wizard.R);
    name = QCoreApplication::applicationDirPath() + QString::fromLatin1(kExampleFile);

    // The example's amplitudes, taken before the edits' handlers recompute the
    // record from whatever the form held: the example prevails.
    const double pressure = pressureMode ? kExamplePressure
                                         : std::sqrt(2 * kExampleRo * kExampleC * kExampleIntensity);
    const double intensity = pressureMode ? kExamplePressure * kExamplePressure / 2 / kExampleRo / kExampleC
                                          : kExampleIntensity;
    const double zF = wizard.zF;
    const QString file = name;

    setNumber(ui->lineEdit, kExampleA * 100);
    setNumber(ui->lineEdit_2, kExampleR * 100);
    setNumber(ui->lineEdit_4, kExampleNu / 1e6);
    setNumber(ui->lineEdit_5, kExampleElementRadius * 100);
    setNumber(ui->lineEdit_6, kExampleC);
    setNumber(ui->lineEdit_7, kExampleRo);
    setNumber(ui->lineEdit_9, kExampleHole * 100);
    ui->lineEdit_8->setText(file);
    setNumber(ui->lineEdit_10, pressure / 1e6);
    setNumber(ui->lineEdit_13, intensity / 1e4);
    ui->pushButton_2->setEnabled(true);
    setNumber(ui->lineEdit_3, 0);
    setNumber(ui->lineEdit_11, 0);
    setNumber(ui->lineEdit_12, zF * 100);

    CH.fill(true, kmax);

    showAbout(this, QString::fromUtf8(kExampleNoteTitle), QString::fromUtf8(kExampleNote));
}

void MainWindow::not_first()
{
    // Taken first: the handlers below rewrite the amplitudes as they run.
    const double pressure = wizard.initpres;
    const double intensity = initintens;
    const QString file = name;

    setNumber(ui->lineEdit, wizard.A * 100);
    setNumber(ui->lineEdit_2, wizard.R * 100);
    setNumber(ui->lineEdit_4, wizard.nu / 1e6);
    setNumber(ui->lineEdit_5, wizard.r * 100);
    setNumber(ui->lineEdit_6, wizard.c);
    setNumber(ui->lineEdit_7, wizard.ro);
    setNumber(ui->lineEdit_9, wizard.rotv * 100);
    ui->lineEdit_8->setText(file);
    setNumber(ui->lineEdit_10, pressure / 1e6);
    setNumber(ui->lineEdit_13, intensity / 1e4);
    ui->pushButton_2->setEnabled(true);
    setNumber(ui->lineEdit_3, wizard.xF * 100);
    setNumber(ui->lineEdit_11, wizard.yF * 100);
    setNumber(ui->lineEdit_12, wizard.zF * 100);

    CH.fill(true, kmax);
}
