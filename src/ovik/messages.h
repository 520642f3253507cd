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
inline constexpr Message kReadRefused{"An error occurred on reading the file, {}", "Ошибка при чтении файла {}"};
// Why a file is not read on: the bytes it may have; the line and the bytes a line may have.
inline constexpr Message kFileTooLong{"more than {} bytes", "больше {} байт"};
inline constexpr Message kLineTooLong{"line {} is longer than {} bytes", "строка {} длиннее {} байт"};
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
inline constexpr Message kWrongTurnOffList{"Wrong list of elements to turn off!",
                                           "Неправильный список отключаемых элементов!"};
inline constexpr Message kWrongElements{"Wrong elements file!", "Неправильный файл с координатами элементов!"};
// A refused file with the reason: the file's refusal above, the file, then the
// reason (one of the texts below, filled).
inline constexpr Message kFileRefused{"{} {}: {}", "{} {}: {}"};
// The same for one value: the file's refusal, the file, the line (from 1), the
// reason naming the value as written.
inline constexpr Message kValueRefused{"{} {} line {}: {}", "{} {}, строка {}: {}"};
// Reasons that name a value: the quantity, then its text as written.
inline constexpr Message kNotPositive{"{} \"{}\" is not a positive finite number",
                                      "{} \"{}\" не является положительным конечным числом"};
inline constexpr Message kNotFinite{"{} \"{}\" is not a finite number", "{} \"{}\" не является конечным числом"};
inline constexpr Message kNotWhole{"{} \"{}\" is not a whole number", "{} \"{}\" не является целым числом"};
inline constexpr Message kNegativeCount{"{} \"{}\" is negative", "{} \"{}\" меньше нуля"};
inline constexpr Message kNotANumber{"{} \"{}\" is not a number", "{} \"{}\" не является числом"};
inline constexpr Message kCountBeyondRange{"{} \"{}\" is more than 2147483647, the most nodes an axis can have",
                                           "{} \"{}\" больше 2147483647, наибольшего числа точек по оси"};
// The count, its text, then the axis.
inline constexpr Message kNoNodes{"{} \"{}\" gives the grid no node along {}: every axis needs one at least",
                                  "{} \"{}\" не дает сетке ни одной точки по оси {}: на каждой оси нужна хотя бы одна"};
inline constexpr Message kUnknownGridType{"\"{}\" is not one of x, y, z, xy, xz, yz, volume",
                                          "\"{}\" не является ни одним из типов x, y, z, xy, xz, yz, volume"};
// The quantities those reasons name.
inline constexpr Message kAperture{"aperture", "апертура"};
inline constexpr Message kCurvatureRadius{"curvature radius", "радиус кривизны"};
inline constexpr Message kElementRadius{"element radius", "радиус элемента"};
inline constexpr Message kFrequency{"frequency", "частота"};
inline constexpr Message kSpeedOfSound{"speed of sound", "скорость звука"};
inline constexpr Message kFocusX{"focus x", "фокус x"};
inline constexpr Message kFocusY{"focus y", "фокус y"};
inline constexpr Message kFocusZ{"focus z", "фокус z"};
inline constexpr Message kElementId{"element ID", "номер элемента"};
inline constexpr Message kDensity{"density", "плотность"};
// Reasons of a file with too few or too many values: the values it has, those
// it takes, and what they are.
inline constexpr Message kTooFewValues{"values in the file (one a line): {}, it takes at least {}: {}",
                                       "значений в файле (по одному в строке): {}, а нужно не меньше {}: {}"};
inline constexpr Message kNotExactValues{"values in the file (one a line): {}, it takes exactly {}: {}",
                                         "значений в файле (по одному в строке): {}, а нужно ровно {}: {}"};
inline constexpr Message kArrayValues{"name, aperture, curvature radius, element radius, frequency",
                                      "название, апертура, радиус кривизны, радиус элемента, частота"};
inline constexpr Message kMediumValues{"name, density, speed of sound", "название, плотность, скорость звука"};
inline constexpr Message kFocusValues{"focus x, y, z", "фокус x, y, z"};
// One line more than the values a file takes, and that line without a value:
// the last one (a line end after the last value, as editors write it), or one
// among them; the number of values the file takes.
inline constexpr Message kLineEndAfterValues{
    "the line holds no value: the file has one line more than its {} values, a line end after the last one",
    "в строке нет значения: строк в файле на одну больше, чем значений ({}), после последнего стоит перевод строки"};
inline constexpr Message kBlankAmongValues{
    "the line is blank: the file has one line more than its {} values, and a blank line stands for a value",
    "строка пуста: строк в файле на одну больше, чем значений ({}), а пустая строка занимает место значения"};
// Element file lines: the text of a line that is not an element; a blank line
// with the line of the element after it.
inline constexpr Message kNotTwoNumbers{"\"{}\" is not two numbers, the x and y of an element",
                                        "\"{}\" не является двумя числами, x и y элемента"};
inline constexpr Message kBlankElementLine{
    "the line is blank, and line {} after it holds an element: only the lines at the end of the file may be blank",
    "строка пуста, а строка {} после нее содержит элемент: пустыми могут быть только строки в конце файла"};
// Reasons of a whole grid file: the type, the values it takes and those there are.
inline constexpr Message kGridValueCount{"the type {} takes {} values after its type line, the file has {}",
                                         "для типа {} нужно {} значений после строки типа, в файле их {}"};
inline constexpr Message kBeyondLattice{
    "{} \"{}\" lies beyond +-2147.483647 m, the range of the grid's micrometre lattice",
    "{} \"{}\" лежит за пределами +-2147.483647 м, диапазона микрометровой решетки узлов"};
// The count and its text, the axis, the first node and the step (m).
inline constexpr Message kGridOffLattice{
    "{} \"{}\" nodes along {} from {} m in steps of {} m reach beyond +-2147.483647 m, the range of the grid's "
    "micrometre lattice",
    "{} \"{}\" точек по оси {} от {} м с шагом {} м выходят за пределы +-2147.483647 м, диапазона микрометровой "
    "решетки узлов"};
inline constexpr Message kGridTooManyNodes{"{} x {} x {} nodes are more than one grid can hold",
                                           "{} x {} x {} точек больше, чем может вместить одна сетка"};
// A grid too large for the memory this run may use: Nx, Ny, Nz, the bytes it
// needs and the bytes there are; or the system refused to give the bytes.
inline constexpr Message kGridTooLarge{
    "{} x {} x {} nodes need {} bytes of memory, more than the {} bytes this run may use",
    "для {} x {} x {} точек нужно {} байт памяти, больше доступных {} байт"};
inline constexpr Message kGridNotAllocated{
    "{} x {} x {} nodes need {} bytes of memory, and the system refused them (this run may use {} bytes in all)",
    "для {} x {} x {} точек нужно {} байт памяти, и система отказала в них (всего доступно {} байт)"};
// The wave number made of two files' values: its value, then the frequency and
// the speed of sound, each as written with its file and line.
inline constexpr Message kWaveNumber{
    "The wave number 2*pi*f/c is {}, not a positive finite number: frequency \"{}\" ({} line {}), speed of sound "
    "\"{}\" ({} line {})",
    "Волновое число 2*pi*f/c равно {}, а не положительному конечному числу: частота \"{}\" ({}, строка {}), "
    "скорость звука \"{}\" ({}, строка {})"};

// Array geometry.
inline constexpr Message kWrongElement{"Wrong coordinates of element {}", "Неправильные координаты элемента {} {} {} {}"};
// An array without an element to compute from: the elements read, those
// outside the aperture, those turned off.
inline constexpr Message kNoElementLeft{"no element left: {} read, {} outside the aperture, {} turned off",
                                        "не осталось ни одного элемента: считано {}, вне апертуры {}, отключено {}"};
inline constexpr Message kElementsDeleted{"Elements have been deleted. Now there are {} elements",
                                          "Элементы были удалены. Теперь их {}"};

// Field record.
inline constexpr Message kGridSize{nullptr, "Успешно создан массив точек поля размером {}"};

// A computed field that holds a value that is not a finite number: the node's
// indices, its coordinates, its value (real and imaginary part), then what it
// was computed from (kFieldInputs, and kFieldFocus where the array was steered).
inline constexpr Message kFieldNotFinite{
    "The computed field is not a finite number at node {} {} {} (x y z {} {} {}): {} {}; computed from {}; no "
    "result is written",
    "Рассчитанное поле не является конечным числом в точке {} {} {} (x y z {} {} {}): {} {}; исходные данные: {}; "
    "результаты не записаны"};
// A node whose parts are finite but whose modulus is not: the node as above, its
// parts and its modulus, then what it was computed from.
inline constexpr Message kModulusNotFinite{
    "The modulus of the computed field is not a finite number at node {} {} {} (x y z {} {} {}): {} {} has the "
    "modulus {}; computed from {}; no result is written",
    "Модуль рассчитанного поля не является конечным числом в точке {} {} {} (x y z {} {} {}): модуль {} {} равен {}; "
    "исходные данные: {}; результаты не записаны"};
// A node whose modulus divided by the largest one (as the binary files of the
// main scan hold it) is not a finite number: the node, its modulus, the largest
// modulus, the quotient, then what it was computed from.
inline constexpr Message kNormalisedNotFinite{
    "The normalised field is not a finite number at node {} {} {} (x y z {} {} {}): the modulus {} divided by the "
    "largest modulus {} is {}; computed from {}; no result is written",
    "Нормированное поле не является конечным числом в точке {} {} {} (x y z {} {} {}): модуль {}, деленный на "
    "наибольший модуль {}, равен {}; исходные данные: {}; результаты не записаны"};
// A side-max ratio that is no number: the focus position (its node of the
// focus grid, its coordinates), the side and the main maximum and their
// quotient, then what the field was computed from (kFieldInputs).
inline constexpr Message kRatioNotFinite{
    "The ratio of the side maximum to the main maximum has no finite value at focus position {} {} {} (x y z {} {} "
    "{}): the side maximum {} divided by the main maximum {} is {}; computed from {}; no result is written",
    "Отношение бокового максимума к основному не имеет конечного значения в положении фокуса {} {} {} (x y z {} {} "
    "{}): боковой максимум {}, деленный на основной максимум {}, равен {}; исходные данные: {}; результаты не "
    "записаны"};
// Any other column of a side-max row that is not a finite number: the column
// (its name in the table's header), the focus position as above, the value,
// the side maximum's node coordinates, then what the field was computed from.
inline constexpr Message kSideMaxColumnNotFinite{
    "The side-max table's column {} has no finite value at focus position {} {} {} (x y z {} {} {}): {}, with the "
    "side maximum at x y z {} {} {}; computed from {}; no result is written",
    "Столбец {} таблицы боковых максимумов не имеет конечного значения в положении фокуса {} {} {} (x y z {} {} {}): "
    "{}, боковой максимум в точке x y z {} {} {}; исходные данные: {}; результаты не записаны"};
inline constexpr Message kFieldInputs{
    "aperture {}, curvature radius {}, element radius {}, frequency {}, speed of sound {}, wave number {}, {} elements",
    "апертура {}, радиус кривизны {}, радиус элемента {}, частота {}, скорость звука {}, волновое число {}, "
    "элементов {}"};
inline constexpr Message kFieldFocus{", focus {} {} {}", ", фокус {} {} {}"};
inline constexpr Message kFieldFocusAtNode{", focus at the node", ", фокус в этой точке"};

// Instruction set: the value of PONDRIX_SIMD, the names it may take (or the
// reason it cannot be followed), the set chosen instead.
inline constexpr Message kSimdUnknown{
    "PONDRIX_SIMD \"{}\" is not one of {}; the instruction set is chosen automatically: {}",
    "PONDRIX_SIMD \"{}\" не является ни одним из {}; набор команд выбран автоматически: {}"};
inline constexpr Message kSimdUnsupported{
    "PONDRIX_SIMD \"{}\": this processor cannot run it; the instruction set is chosen automatically: {}",
    "PONDRIX_SIMD \"{}\": этот процессор его не выполняет; набор команд выбран автоматически: {}"};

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
inline constexpr Message kFolderFailed{"An error occurred on creating output folder {}",
                                       "Ошибка при создании папки для вывода {}"};
// Result files that could not be written whole: the path and the system's reason.
inline constexpr Message kFileCreateFailed{"An error occurred on creating the files for output {}: {}",
                                           "Ошибка при создании файла для вывода {}: {}"};
inline constexpr Message kFileWriteFailed{"An error occurred on writing the output file {}: {}",
                                          "Ошибка при записи файла вывода {}: {}"};
inline constexpr Message kFolderUnusable{"The output folder {} cannot be used: {}",
                                         "Папку для вывода {} нельзя использовать: {}"};
// The reason a series' step folder cannot be used when it is the output folder
// itself: the output folder.
inline constexpr Message kStepIsOutDir{"it is the output folder {} itself", "это сама папка для вывода {}"};
// The reason a series' step folder cannot be used when it is the folder of an
// earlier step of the same series (a link to it): that step's folder.
inline constexpr Message kStepIsEarlierStep{"it is the folder {} of an earlier step of this series",
                                            "это папка {} одного из предыдущих шагов этой серии"};
// The reason when the lock file is replaced every time it is taken.
inline constexpr Message kLockFileReplaced{"its lock file keeps being replaced", "ее файл блокировки все время заменяется"};
inline constexpr Message kFolderBusy{
    "Another Pondrix run is working in the output folder {} (lock file {}); this run is refused",
    "В папке для вывода {} работает другой запуск Pondrix (файл блокировки {}); этот запуск отклонен"};
inline constexpr Message kOutOfMemory{"Out of memory: a memory request was refused; the run is stopped",
                                      "Не хватило памяти: система отказала в запросе памяти; запуск остановлен"};
inline constexpr Message kRunFailed{"Run failed: {}", "Запуск завершился ошибкой: {}"};
inline constexpr Message kDoneMarkFailed{"An error occurred on creating the done marker {}: {}",
                                         "Ошибка при создании метки завершения {}: {}"};
inline constexpr Message kOldDoneMarkKept{"An error occurred on removing the done marker of an earlier run {}: {}",
                                          "Ошибка при удалении метки завершения предыдущего запуска {}: {}"};

// Field text files.
inline constexpr Message kTxtStart{"Text file Field output has started", "Начат вывод давления в текстовые файлы"};
inline constexpr Message kTxtEnd{"Text file Field output has finished", "Вывод давления в текстовые файлы завершен"};
inline constexpr Message kTxtNoNodes{"Text file Field output skipped: the grid has an axis without nodes",
                                     "Вывод давления в текстовый файл пропущен: у сетки есть ось без точек"};

// Field binary files and field dump.
inline constexpr Message kBinStart{"Binary Field output has started", "Начат вывод давления в бинарные файлы"};
inline constexpr Message kBinEnd{"Binary Field output has finished", "Вывод давления в бинарные файлы завершен"};
inline constexpr Message kDumpDone{"Field dumping has acomplished", "Успешно закончено сохранение поля в {}"};
inline constexpr Message kDumpFailed{"Error in dumping of Field {}", "Ошибка при сохранении поля {}"};

// Focus scans. A series grid without a step: the mode, the grid's node counts.
inline constexpr Message kNoSeriesStep{"the series {} has no step: the grid has {} x {} x {} nodes",
                                       "в серии {} нет ни одного шага: в сетке {} x {} x {} точек"};
inline constexpr Message kScanMainStart{"Focus scanning for Main Maxes has started",
                                        "Начато сканирование фокуса для основных максимумов"};
inline constexpr Message kScanSideStart{"Focus scanning for Side Maxes has started",
                                        "Началось сканирование фокуса для боковых максимумов"};
inline constexpr Message kScanSideEnd{"Focus scanning for Side Maxes has finished. It took {}",
                                      "Сканирование фокуса для боковых максимумов закончено. Оно заняло {}"};

} // namespace ovik::msg
