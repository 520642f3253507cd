#pragma once
// Every text Pondrix shows: the English console line beside its Russian log line.
// Texts that take items get them appended, separated by blanks; texts with a
// printf template are filled by the caller.

namespace ovik::msg {

// Input files.
inline constexpr const char *kOpenFailed = "An error occurred on opening the file, %s\n"; // both channels
inline constexpr const char *kArrayReadEn = "Array parameters has read for";
inline constexpr const char *kArrayReadEn2 = "array";
inline constexpr const char *kArrayReadRu = "Успешно считан файл решетки";
inline constexpr const char *kElementsReadEn = "Elements of Array have read, total:";
inline constexpr const char *kElementsReadRu = "Успешно считаны координаты элементов, всего элементов";
inline constexpr const char *kMediumReadEn = "Medium parameters have filled for";
inline constexpr const char *kMediumReadRu = "Успешно считан файл с параметрами среды";
inline constexpr const char *kFocusSetEn = "Focus has set into";
inline constexpr const char *kFocusSetRu = "Фокус установлен в";
inline constexpr const char *kGridReadEn = "Grid parameters has filled successful";
inline constexpr const char *kGridReadRu = "Успешно считаны параметры сетки";
inline constexpr const char *kWrongArrayEn = "Wrong Array file!";
inline constexpr const char *kWrongArrayRu = "Неправильные файл решетки!";
inline constexpr const char *kWrongMediumEn = "Wrong medium file!";
inline constexpr const char *kWrongMediumRu = "Неправильные файл среды!";
inline constexpr const char *kWrongFocusEn = "Wrong focus file!";
inline constexpr const char *kWrongFocusRu = "Неправильный файл с фокусом!";
inline constexpr const char *kWrongGridTypeEn = "Wrong grid file! No Grid Type line!";
inline constexpr const char *kWrongGridTypeRu = "Неправильный файл сетки! Нет строки типа сетки!";
inline constexpr const char *kWrongGridEn = "Wrong grid file!";
inline constexpr const char *kWrongGridRu = "Неправильный файл с сеткой расчетов!";

// Array geometry.
inline constexpr const char *kWrongElementEn = "Wrong coordinates of element";
inline constexpr const char *kWrongElementRu = "Неправильные координаты элемента";
inline constexpr const char *kElementsDeletedEn = "Elements have been deleted. Now there are";
inline constexpr const char *kElementsDeletedEn2 = "elements";
inline constexpr const char *kElementsDeletedRu = "Элементы были удалены. Теперь их";

// Field record.
inline constexpr const char *kGridSizeRu = "Успешно создан массив точек поля размером";

// Analytic field.
inline constexpr const char *kCalcStartEn = "Field calculation has started on";
inline constexpr const char *kCalcStartEn2 = "threads";
inline constexpr const char *kCalcStartRu = "Начался расчет поля на";
inline constexpr const char *kCalcStartRu2 = "потоках";
inline constexpr const char *kCalcEndEn = "Field calculation has finished. It took %s\n";
inline constexpr const char *kCalcEndRu = "Расчет поля закончен. Он занял %s\n";

// Numeric Rayleigh field ("Numberic" is the program's own spelling).
inline constexpr const char *kNumCalcStartEn = "Numberic field calculation has started on";
inline constexpr const char *kNumCalcStartRu = "Численный расчет поля начался";
inline constexpr const char *kSlicedEn = "Slicing array on triangles has finished. Number of active triangles";
inline constexpr const char *kSlicedRu = "Разбиение решетки на треугольники закончено. Активных треугольников";
inline constexpr const char *kNumCalcEndEn = "Numeric field calculation has finished. It took %s\n";
inline constexpr const char *kNumCalcEndRu = "Численный расчет поля закончен. Он занял %s\n";

// Exact on-axis solution.
inline constexpr const char *kExactStartEn = "Exact Solution on Z calculation has started";
inline constexpr const char *kExactStartRu = "Расчет точного решения по оси Z";
inline constexpr const char *kExactEndEn = "Exact Solution on Z calculation has finished. It took %s\n";
inline constexpr const char *kExactEndRu = "Расчет точного решения по оси Z закончен. Он занял %s\n";

// Output folder, log and progress.
inline constexpr const char *kOutDirSetRu = "Задана папка для вывода";
inline constexpr const char *kOutDirCreatedRu = "Успешно создана папка для вывода";
inline constexpr const char *kLoggingInto = "Logging into";
inline constexpr const char *kProgressEn = "Calculated: %d%%. ";
inline constexpr const char *kProgressRu = "Рассчитано: %d%%\n";
inline constexpr const char *kNoRemainingTime = "Can't define remaining time";
inline constexpr const char *kRemaining = "Remaining:";
inline constexpr const char *kFolderFailed = "An error occurred on creating output folder %s\n"; // both channels
inline constexpr const char *kFileFailed = "An error occurred on creating the files for output\n"; // both channels

// Field text files.
inline constexpr const char *kTxtStartEn = "Text file Field output has started";
inline constexpr const char *kTxtStartRu = "Начат вывод давления в текстовые файлы";
inline constexpr const char *kTxtEndEn = "Text file Field output has finished";
inline constexpr const char *kTxtEndRu = "Вывод давления в текстовые файлы завершен";
inline constexpr const char *kTxtNoNodesEn = "Text file Field output skipped: the grid has an axis without nodes";
inline constexpr const char *kTxtNoNodesRu = "Вывод давления в текстовый файл пропущен: у сетки есть ось без точек";

// Field binary files and field dump.
inline constexpr const char *kBinStartEn = "Binary Field output has started";
inline constexpr const char *kBinStartRu = "Начат вывод давления в бинарные файлы";
inline constexpr const char *kBinEndEn = "Binary Field output has finished";
inline constexpr const char *kBinEndRu = "Вывод давления в бинарные файлы завершен";
inline constexpr const char *kDumpDoneEn = "Field dumping has acomplished";
inline constexpr const char *kDumpDoneRu = "Успешно закончено сохранение поля в";
inline constexpr const char *kDumpFailed = "Error in dumping of Field %s\n"; // both channels

// Focus scans.
inline constexpr const char *kScanMainStartEn = "Focus scanning for Main Maxes has started";
inline constexpr const char *kScanMainStartRu = "Начато сканирование фокуса для основных максимумов";
inline constexpr const char *kScanSideStartEn = "Focus scanning for Side Maxes has started";
inline constexpr const char *kScanSideStartRu = "Началось сканирование фокуса для боковых максимумов";
inline constexpr const char *kScanSideEndEn = "Focus scanning for Side Maxes has finished. It took %s\n";
inline constexpr const char *kScanSideEndRu = "Сканирование фокуса для боковых максимумов закончено. Оно заняло %s\n";

} // namespace ovik::msg
