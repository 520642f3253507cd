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

// ---- Regions, runs and results of the calculator (region/, quality/).

// The axes of the two planes, as the result plots title them.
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
// Before the notes of both calculators when neither estimation was made.
inline const QString kMainNotePrefix = QStringLiteral("По главным максимумам. ");
inline const QString kSideNotePrefix = QStringLiteral("По побочным максимумам. ");

// ---- Result windows and plots (results/, plots/).

// ---- The wizard's pages and exit (wizard/).

// Titles of the pages after the array preview.
inline const QString kRegionWindowTitle = QStringLiteral("Выбор области расчета поля");
inline const QString kTransverseQualityTitle = QStringLiteral("Поперечная плоскость: оценка качества поля");
inline const QString kAxialQualityTitle = QStringLiteral("Аксиальная плоскость: оценка качества поля");
// The parameter window's title after Back from the preview's front view.
inline const QString kParameterWindowBackTitle = QStringLiteral("Выбор начальных параметров");

} // namespace tesk::msg
