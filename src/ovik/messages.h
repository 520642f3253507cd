#pragma once
// Every text Pondrix shows. One Message per event: its English console line and
// its Russian log line. "{}" marks where the event's items go, in order; a text
// may use fewer of the items than the event passes (the English line of a refused
// element names only its ID). A null text: the event has no line on that channel.
// report() in log.h prints both lines, reportTook() the "It took" endings.

namespace ovik::msg {

struct Message {
    const char *en;
    const char *ru;
};

// Errors that read the same on both channels.
constexpr Message same(const char *text) { return {text, text}; }

// Input files.
inline constexpr Message kOpenFailed = same("An error occurred on opening the file, {}");
inline constexpr Message kReadRefused = same("An error occurred on reading the file, {}");
inline constexpr Message kArrayRead{"Array parameters has read for {} array", "Успешно считан файл решетки {}"};
inline constexpr Message kElementsRead{"Elements of Array have read, total: {}",
                                       "Успешно считаны координаты элементов, всего элементов {}"};
inline constexpr Message kMediumRead{"Medium parameters have filled for {}", "Успешно считан файл с параметрами среды {}"};
inline constexpr Message kFocusSet{"Focus has set into {} {} {}", "Фокус установлен в {} {} {}"};
inline constexpr Message kGridRead{"Grid parameters has filled successful", "Успешно считаны параметры сетки"};
inline constexpr Message kWrongArray{"Wrong Array file!", "Неправильные файл решетки!"};
inline constexpr Message kWrongMedium{"Wrong medium file!", "Неправильные файл среды!"};
inline constexpr Message kWrongFocus{"Wrong focus file!", "Неправильный файл с фокусом!"};
inline constexpr Message kWrongGridType{"Wrong grid file! No Grid Type line!",
                                        "Неправильный файл сетки! Нет строки типа сетки!"};
inline constexpr Message kWrongGrid{"Wrong grid file!", "Неправильный файл с сеткой расчетов!"};
// A physical quantity that must be a positive finite number: the file, the
// quantity and the value as written.
inline constexpr Message kNotPositive{"{} {}: {} \"{}\" is not a positive finite number",
                                      "{} {}: {} \"{}\" не является положительным конечным числом"};
inline constexpr Message kCurvatureRadius{"curvature radius", "радиус кривизны"};
inline constexpr Message kFrequency{"frequency", "частота"};
inline constexpr Message kSpeedOfSound{"speed of sound", "скорость звука"};
// A grid too large for the memory this run may use: the file, Nx, Ny, Nz, the
// bytes it needs and the bytes there are.
inline constexpr Message kGridTooLarge{
    "Wrong grid file! {}: {} x {} x {} nodes need {} bytes of memory, more than the {} bytes this run may use",
    "Неправильный файл с сеткой расчетов! {}: для {} x {} x {} точек нужно {} байт памяти, больше доступных {} байт"};

// Array geometry.
inline constexpr Message kWrongElement{"Wrong coordinates of element {}", "Неправильные координаты элемента {} {} {} {}"};
inline constexpr Message kElementsDeleted{"Elements have been deleted. Now there are {} elements",
                                          "Элементы были удалены. Теперь их {}"};

// Field record.
inline constexpr Message kGridSize{nullptr, "Успешно создан массив точек поля размером {}"};

// Analytic field.
inline constexpr Message kCalcStart{"Field calculation has started on {} threads", "Начался расчет поля на {} потоках"};
inline constexpr Message kCalcEnd{"Field calculation has finished. It took {}", "Расчет поля закончен. Он занял {}"};

// Numeric Rayleigh field ("Numberic" is the program's own spelling).
inline constexpr Message kNumCalcStart{"Numberic field calculation has started on", "Численный расчет поля начался"};
inline constexpr Message kSliced{"Slicing array on triangles has finished. Number of active triangles {}",
                                 "Разбиение решетки на треугольники закончено. Активных треугольников {}"};
inline constexpr Message kNumCalcEnd{"Numeric field calculation has finished. It took {}",
                                     "Численный расчет поля закончен. Он занял {}"};

// Exact on-axis solution.
inline constexpr Message kExactStart{"Exact Solution on Z calculation has started", "Расчет точного решения по оси Z"};
inline constexpr Message kExactEnd{"Exact Solution on Z calculation has finished. It took {}",
                                   "Расчет точного решения по оси Z закончен. Он занял {}"};

// Output folder, log and progress.
inline constexpr Message kOutDirSet{nullptr, "Задана папка для вывода {}"};
inline constexpr Message kOutDirCreated{nullptr, "Успешно создана папка для вывода {}"};
inline constexpr Message kLoggingInto{"Logging into {}", nullptr};
// The console part has no line end: the remaining time follows on the same line.
inline constexpr Message kProgress{"Calculated: {}%. ", "Рассчитано: {}%"};
inline constexpr Message kNoRemainingTime{"Can't define remaining time", nullptr};
inline constexpr Message kRemaining{"Remaining: {}", nullptr};
inline constexpr Message kFolderFailed = same("An error occurred on creating output folder {}");
// Result files that could not be written whole: the path and the system's reason.
inline constexpr Message kFileCreateFailed = same("An error occurred on creating the files for output {}: {}");
inline constexpr Message kFileWriteFailed = same("An error occurred on writing the output file {}: {}");
inline constexpr Message kFolderUnusable = same("The output folder {} cannot be used: {}");
inline constexpr Message kFolderBusy =
    same("Another Pondrix run is working in the output folder {} (lock file {}); this run is refused");
inline constexpr Message kOutOfMemory = same("Out of memory: {}; the run is stopped");
inline constexpr Message kRunFailed = same("Run failed: {}");
inline constexpr Message kDoneMarkFailed = same("An error occurred on creating the done marker {}: {}");
inline constexpr Message kOldDoneMarkKept = same("An error occurred on removing the done marker of an earlier run {}: {}");

// Field text files.
inline constexpr Message kTxtStart{"Text file Field output has started", "Начат вывод давления в текстовые файлы"};
inline constexpr Message kTxtEnd{"Text file Field output has finished", "Вывод давления в текстовые файлы завершен"};
inline constexpr Message kTxtNoNodes{"Text file Field output skipped: the grid has an axis without nodes",
                                     "Вывод давления в текстовый файл пропущен: у сетки есть ось без точек"};

// Field binary files and field dump.
inline constexpr Message kBinStart{"Binary Field output has started", "Начат вывод давления в бинарные файлы"};
inline constexpr Message kBinEnd{"Binary Field output has finished", "Вывод давления в бинарные файлы завершен"};
inline constexpr Message kDumpDone{"Field dumping has acomplished", "Успешно закончено сохранение поля в {}"};
inline constexpr Message kDumpFailed = same("Error in dumping of Field {}");

// Focus scans.
inline constexpr Message kScanMainStart{"Focus scanning for Main Maxes has started",
                                        "Начато сканирование фокуса для основных максимумов"};
inline constexpr Message kScanSideStart{"Focus scanning for Side Maxes has started",
                                        "Началось сканирование фокуса для боковых максимумов"};
inline constexpr Message kScanSideEnd{"Focus scanning for Side Maxes has finished. It took {}",
                                      "Сканирование фокуса для боковых максимумов закончено. Оно заняло {}"};

} // namespace ovik::msg
