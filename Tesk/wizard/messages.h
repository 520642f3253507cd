#pragma once
// Every text Tesk's code shows the user: the titles and messages of its boxes,
// the window titles it sets and the texts it builds. The forms' captions and
// labels stay in their .ui files. One named constant a text, written once, as
// the user reads it; "%1" marks where a value goes (QString::arg).

#include <QString>

namespace tesk::msg {

// Box titles.
inline const QString kErrorTitle = QStringLiteral("Ошибка!");
inline const QString kNoticeTitle = QStringLiteral("Внимание!");

// ---- The parameter window and the array preview (array/).

inline const QString kParametersWindowTitle = QStringLiteral("Ввод параметров");
inline const QString kPreviewWindowTitle = QStringLiteral("Моделирование решетки");

// "Продолжить": the first failing check, in this order.
inline const QString kNoSuchElementFile = QStringLiteral("Такого файла не существует! Выберете другой файл.");
// An input that must be above zero: its name below.
inline const QString kInputNotPositive =
    QStringLiteral("Параметр «%1» должен быть больше нуля. Проверьте правильность введенных параметров!");
inline const QString kCurvatureRadiusName = QStringLiteral("Радиус кривизны");
inline const QString kFrequencyName = QStringLiteral("Рабочая частота");
inline const QString kElementRadiusName = QStringLiteral("Радиус элемента");
inline const QString kDensityName = QStringLiteral("Плотность");
inline const QString kSpeedOfSoundName = QStringLiteral("Скорость звука");
inline const QString kPressureOnElementName = QStringLiteral("Давление на элементе");
inline const QString kIntensityOnElementName = QStringLiteral("Интенсивность на элементе");
inline const QString kElementFileUnreadable =
    QStringLiteral("Ошибка при чтении массива элементов. Проверьте текстовый файл!");
inline const QString kApertureTooLarge =
    QStringLiteral("Радиус решетки превышает радиус кривизны. Проверьте правильность введенных параметров!");
inline const QString kElementTooLarge =
    QStringLiteral("Радиус элемента превышает радиус решетки. Проверьте правильность введенных параметров!");
inline const QString kHoleTooLarge =
    QStringLiteral("Радиус отверстия превышает радиус решетки. Проверьте правильность введенных параметров!");
// An element the calculator would leave out (also when a run writes its input):
// %1 its number in the element file, %2 its centre's distance from the axis,
// %3 half the aperture (cm).
inline const QString kElementBeyondRim =
    QStringLiteral("Элемент № %1 файла положений элементов лежит за краем решетки: расстояние от его центра "
                   "до оси %2 см больше радиуса решетки %3 см. Проверьте правильность введенных параметров!");

inline const QString kHelpUnopened = QStringLiteral("Невозможно открыть pdf файл!");

// About: the build's word size (32 or 64).
inline const QString kAboutTitle = QStringLiteral("О Veltrin");
inline const QString kAbout = QStringLiteral("Veltrin 1.0 (%1 bit)<br /><br />"
                                             "© 2026 Veltrin developers. Все права защищены."
                                             "<br /><br />"
                                             "Авторы: разработчики проекта Veltrin."
                                             "<br /><br />"
                                             "Интерфейс (Tesk) и программа расчета поля (Pondrix): "
                                             "разработчики проекта Veltrin.");

// The note after "Ввести данные для примера" (its title ends in a blank).
inline const QString kExampleNoteTitle = QStringLiteral("Параметры по умолчанию ");
inline const QString kExampleNote = QStringLiteral(
    "В качестве примера рассмотрена типичная решетка для ультразвуковой хирургии:<br /><br />"
    "сферическая чаша диаметром 17 см с радиусом кривизны 13 см и центральным отверстием "
    "радиусом 2 см, на которой размещены 256 круглых элементов радиусом 0,35 см. Элементы "
    "расположены без перекрытий по спирали, заполняющей кольцо между отверстием и краем "
    "чаши, что уменьшает побочные максимумы поля при смещении фокуса. Рабочая частота "
    "1 МГц, среда — вода (плотность 1000 кг/м<sup>3</sup>, скорость звука 1500 м/с), "
    "фокус — в центре кривизны чаши.");

inline const QString kOpenFileTitle = QStringLiteral("Открыть файл");
inline const QString kOpenButton = QStringLiteral("Открыть");

// ---- Regions, runs and results of the calculator (region/, quality/).

// The axes of the two planes, as the result plots and the array's front view title them.
inline const QString kAxisX = QStringLiteral("x, см");
inline const QString kAxisY = QStringLiteral("y, см");
inline const QString kAxisZ = QStringLiteral("z, см");
inline const QString kAxisR = QStringLiteral("r, см");

// The region checks of a run: %1 the region's name, %2 (or %1) the axis.
inline const QString kRegion = QStringLiteral("Область");
inline const QString kFieldRegion = QStringLiteral("Область расчета поля");
inline const QString kShiftRegion = QStringLiteral("Область смещения фокуса");
inline const QString kTooFewPoints = QStringLiteral("%1 не может быть задана менее, чем двумя точками по %2");
inline const QString kZeroStep = QStringLiteral("Невозможен нулевой шаг по %1!");
inline const QString kShiftOutsideField =
    QStringLiteral("Область смещения фокуса должна находиться внутри области расчета поля!");

// A run in a work folder; %1 a folder or a file.
inline const QString kCalculatorBusy =
    QStringLiteral("Программа расчета еще выполняет предыдущий расчет поля. Дождитесь его окончания и "
                   "повторите запуск.");
inline const QString kNoWorkFolder = QStringLiteral("Не найдена рабочая папка программы расчета:\n%1");
inline const QString kInputNotWritten =
    QStringLiteral("Не удалось записать файл входных данных программы расчета:\n%1");
inline const QString kOldResultStays = QStringLiteral("Не удалось удалить файл прежнего расчета:\n%1");
inline const QString kNoScript = QStringLiteral("Не найден сценарий запуска программы расчета:\n%1");
inline const QString kNotStarted = QStringLiteral("Не удалось запустить программу расчета:\n%1");
inline const QString kWaitForCalculator =
    QStringLiteral("Нажимте ОК по окончании работы программы расчета");

// What a missing done marker adds once our calculator has ended: %1 its last log line.
inline const QString kEndedUnfinished =
    QStringLiteral("Программа расчета завершила работу, не закончив расчет.");
inline const QString kLastCalculatorLine = QStringLiteral("Последнее сообщение программы расчета:\n%1");

// The field calculation's result request; %1 the result file.
inline const QString kFieldNotDone = QStringLiteral("Расчет поля не был произведен. Повторите расчет.");
inline const QString kFieldDamaged =
    QStringLiteral("Файл результата расчета поля поврежден:\n%1\nПовторите расчет.");
inline const QString kFieldMissing =
    QStringLiteral("Файл результата расчета поля не найден:\n%1\nПовторите расчет.");
inline const QString kFieldTooLarge =
    QStringLiteral("Значения результата расчета поля слишком велики для отображения в выбранной величине:\n%1\n"
                   "Выберите другую величину или проверьте параметры и повторите расчет.");

// The quality shows; %1 the result file.
inline const QString kMainNotDone =
    QStringLiteral("Оценка качества поля по главным максимумам не была произведена! Повторите оценку.");
inline const QString kSideNotDone =
    QStringLiteral("Оценка качества поля по побочным максимумам не была произведена! Повторите оценку.");
inline const QString kBothNotDone = QStringLiteral(
    "Оценка качества поля по главным и побочным максимумам не была произведена! Повторите оценку.");
inline const QString kDifferentPlanes = QStringLiteral(
    "Невозможно совместить контуры для главных и побочных максимумов, полученые в разных плоскостях!");
inline const QString kNoCommonPoints =
    QStringLiteral("Области оценки качества поля для главных и побочных максимумов не имеют общих точек!");
inline const QString kMainMismatch =
    QStringLiteral("Результат оценки качества поля по главным максимумам не соответствует параметрам "
                   "последнего расчета! Повторите оценку.");
inline const QString kSideMismatch =
    QStringLiteral("Результат оценки качества поля по побочным максимумам не соответствует параметрам "
                   "последнего расчета! Повторите оценку.");
inline const QString kMainNoResult =
    QStringLiteral("Оценка качества поля по главным максимумам не дала результата: давление в фокусе "
                   "равно нулю во всех точках! Проверьте параметры и повторите оценку.");
inline const QString kSideNoResult =
    QStringLiteral("Оценка качества поля по побочным максимумам не дала результата: главный максимум "
                   "поля равен нулю во всех точках! Проверьте параметры и повторите оценку.");
inline const QString kMainMaximumUnreadable =
    QStringLiteral("Не удалось прочитать максимальное значение результата оценки качества поля по "
                   "главным максимумам! Повторите оценку.");
inline const QString kMainDamaged = QStringLiteral(
    "Файл результата оценки качества поля по главным максимумам поврежден:\n%1\nПовторите оценку.");
inline const QString kSideDamaged = QStringLiteral(
    "Файл результата оценки качества поля по побочным максимумам поврежден:\n%1\nПовторите оценку.");
inline const QString kMainMissing = QStringLiteral(
    "Файл результата оценки качества поля по главным максимумам не найден:\n%1\nПовторите оценку.");
inline const QString kSideMissing = QStringLiteral(
    "Файл результата оценки качества поля по побочным максимумам не найден:\n%1\nПовторите оценку.");
inline const QString kMainTooLarge =
    QStringLiteral("Значения результата оценки качества поля по главным максимумам слишком велики для "
                   "отображения в выбранной величине:\n%1\nВыберите другую величину или повторите оценку.");
inline const QString kSideTooLarge =
    QStringLiteral("Значения результата оценки качества поля по побочным максимумам слишком велики для "
                   "отображения в выбранной величине:\n%1\nВыберите другую величину или повторите оценку.");
// Before the notes of both calculators when neither estimation was made.
inline const QString kMainNotePrefix = QStringLiteral("По главным максимумам. ");
inline const QString kSideNotePrefix = QStringLiteral("По побочным максимумам. ");

// ---- Result windows and plots (results/, plots/).

inline const QString kFieldResultTitle = QStringLiteral("Результат расчета поля");
inline const QString kQualityResultTitle = QStringLiteral("Результат оценки качества поля");

// Labels under the plots, numbers in 'g' format with 6 digits. The focus of a
// field run: x, y, z (cm).
inline const QString kFocusLabel = QStringLiteral("Фокус: x= %1 см, y= %2 см, z= %3 см.");
// The largest main-maximum value, then the focus point where it is reached: x, y, z (cm).
inline const QString kMainMaximumLabel = QStringLiteral("Максимальное безразмерное значение %1 достигается\n"
                                                        "при фокусировке в точку x = %2 см, y = %3 см, z = %4 см.");

// The "Параметры" box: the nine lines of a region, lengths in cm. Axial plane:
// z min, angle, N z, N r, dr, dz, z max, r min, r max.
inline const QString kParametersBoxTitle = QStringLiteral("Параметры");
inline const QString kAxialRegionLines = QStringLiteral("z<sub>min</sub> = %1 см<br />"
                                                        "&phi; = %2&deg;<br />"
                                                        "N<sub>z</sub> = %3<br />"
                                                        "N<sub>r</sub> = %4<br />"
                                                        "dr = %5 см<br />"
                                                        "dz = %6 см<br />"
                                                        "z<sub>max</sub> = %7 см<br />"
                                                        "r<sub>min</sub> = %8 см<br />"
                                                        "r<sub>max</sub> = %9 см");
// Transverse plane: z0, x min, x max, y min, y max, N x, N y, dx, dy. The quality
// results end it with a full stop.
inline const QString kTransverseRegionLines = QStringLiteral("z<sub>0</sub> = %1 см<br />"
                                                             "x<sub>min</sub> = %2 см<br />"
                                                             "x<sub>max</sub> = %3 см<br />"
                                                             "y<sub>min</sub> = %4 см<br />"
                                                             "y<sub>max</sub> = %5 см<br />"
                                                             "N<sub>x</sub> = %6<br />"
                                                             "N<sub>y</sub> = %7<br />"
                                                             "dx = %8 см<br />"
                                                             "dy = %9 см");

// Field plot titles, by the quantity shown.
inline const QString kDlPressureTitle = QStringLiteral("Давление в фокусе, нормированное на давление на элементе");
inline const QString kPressureTitle = QStringLiteral("Давление в фокусе, МПа");
inline const QString kIntensityTitle = QStringLiteral("Интенсивность в фокусе, Вт/см<sup>2</sup>");
inline const QString kDlIntensityTitle =
    QStringLiteral("Интенсивность в фокусе, нормированная на интенсивность на элементе");

// Quality plot titles: one estimation (main or side maximum), then both combined.
inline const QString kMainPressureTitle = QStringLiteral("p<sub>F</sub>/p<sub>max</sub>");
inline const QString kSidePressureTitle = QStringLiteral("p<sub>side</sub>/p<sub>F</sub>");
inline const QString kMainIntensityTitle = QStringLiteral("I<sub>F</sub>/I<sub>max</sub>");
inline const QString kSideIntensityTitle = QStringLiteral("I<sub>side</sub>/I<sub>F</sub>");
inline const QString kCombinedPressureTitle = QStringLiteral(
    "p<sub>F</sub>/p<sub>max</sub> для главных и p<sub>side</sub>/p<sub>F</sub> для побочных максимумов");
inline const QString kCombinedIntensityTitle = QStringLiteral(
    "I<sub>F</sub>/I<sub>max</sub> для главных и I<sub>side</sub>/I<sub>F</sub> для побочных максимумов");

// Saving a plot or its numbers: the dialog, its file types, what a refused save tells.
inline const QString kExportTitle = QStringLiteral("Export File Name");
inline const QString kExportFileName = QStringLiteral("result.pdf");
inline const QString kPdfFiles = QStringLiteral("PDF Documents (*.pdf)");
inline const QString kSvgFiles = QStringLiteral("SVG Documents (*.svg)");
inline const QString kPostScriptFiles = QStringLiteral("Postscript Documents (*.ps)");
inline const QString kImageFiles = QStringLiteral("Images (%1)"); // the patterns
inline const QString kTextFiles = QStringLiteral("Text Files (*.txt)");
inline const QString kSaveButton = QStringLiteral("Сохранить");
// The title a PDF or SVG document takes when its plot has none.
inline const QString kUntitledDocument = QStringLiteral("Plot Document");
inline const QString kWriteFailed = QStringLiteral("Не удалось записать файл\n%1"); // the file
inline const QString kNoSuffix = QStringLiteral("У имени файла нет расширения. Укажите тип файла: .pdf, .svg, .ps, "
                                                ".txt или расширение изображения, например .png.");
// The suffix of the name.
inline const QString kFormatUnsupported = QStringLiteral("Сохранение в формате \"%1\" не поддерживается.");
inline const QString kPlotTooSmall = QStringLiteral("График слишком мал для сохранения: увеличьте окно.");
// The file, then the temporary folder through which its PDF goes to the converter.
inline const QString kPostScriptTemporaryFailed =
    QStringLiteral("Не удалось записать файл\n%1\nВременная папка\n%2\nне приняла документ для "
                   "преобразования в PostScript.");
inline const QString kNoPostScript =
    QStringLiteral("Не удалось получить PostScript из PDF (нужна программа pdftops из пакета poppler-utils).");

// The head of a saved table of numbers: each line of the six is followed by its
// number, then the table's own two lines.
inline const QString kNumbersXMin = QStringLiteral("Минимальное значение абциссы: ");
inline const QString kNumbersXStep = QStringLiteral("Шаг абциссы: ");
inline const QString kNumbersXMax = QStringLiteral("Максимальное значение абциссы: ");
inline const QString kNumbersYMin = QStringLiteral("Минимальное значение ординаты: ");
inline const QString kNumbersYStep = QStringLiteral("Шаг ординаты: ");
inline const QString kNumbersYMax = QStringLiteral("Максимальное значение ординаты: ");
inline const QString kNumbersTableHead =
    QStringLiteral("Далее следует поточечное представление данных в виде\r\n"
                   "\"абцисса\", \"ордината\", \"значение на спектрограмме\": \r\n");

// ---- The wizard's pages and exit (wizard/).

// Titles of the pages after the array preview.
inline const QString kRegionWindowTitle = QStringLiteral("Выбор области расчета поля");
inline const QString kTransverseQualityTitle = QStringLiteral("Поперечная плоскость: оценка качества поля");
inline const QString kAxialQualityTitle = QStringLiteral("Аксиальная плоскость: оценка качества поля");
// The parameter window's title after Back from the preview's front view.
inline const QString kParameterWindowBackTitle = QStringLiteral("Выбор начальных параметров");

// The question a user's close asks, on a wizard page and on a result window.
inline const QString kExitTitle = QStringLiteral("Выход из приложения");
inline const QString kExitQuestion =
    QStringLiteral("Вы уверены, что хотите выйти? Все несохраненные результаты будут потеряны.");

// The buttons of the boxes and the labels of the file dialogs, in Russian
// whatever translations of Qt are installed.
inline const QString kOkButton = QStringLiteral("ОК");
inline const QString kYesButton = QStringLiteral("Да");
inline const QString kNoButton = QStringLiteral("Нет");
inline const QString kCancelButton = QStringLiteral("Отмена");
inline const QString kLookInLabel = QStringLiteral("Папка:");
inline const QString kFileNameLabel = QStringLiteral("Имя файла:");
inline const QString kFileTypeLabel = QStringLiteral("Тип файлов:");

} // namespace tesk::msg
