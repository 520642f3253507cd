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

// ---- Result windows and plots (results/, plots/).

// ---- The wizard's pages and exit (wizard/).

// Titles of the pages after the array preview.
inline const QString kRegionWindowTitle = QStringLiteral("Выбор области расчета поля");
inline const QString kTransverseQualityTitle = QStringLiteral("Поперечная плоскость: оценка качества поля");
inline const QString kAxialQualityTitle = QStringLiteral("Аксиальная плоскость: оценка качества поля");
// The parameter window's title after Back from the preview's front view.
inline const QString kParameterWindowBackTitle = QStringLiteral("Выбор начальных параметров");

} // namespace tesk::msg
