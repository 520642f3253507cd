#pragma once
// Field files made by the real calculator for Tesk's tests: the built pondrix is
// run in a folder on one of the small input sets in tests/fixtures.

#include <QString>
#include <QStringList>

namespace tesk_test {

// Copies the input set in `fixtureDir` into `folder` and runs the built pondrix
// there (mode calc, binary files, done marker, `extraArgs` after them). True
// when it exited with 0 within a generous time; its output is shown otherwise.
bool runPondrixOn(const QString &fixtureDir, const QString &folder,
                  const QStringList &extraArgs = {});

// Runs the built pondrix in `folder` with `args`; true when it exited with 0
// within a generous time; its output is shown otherwise.
bool runPondrix(const QString &folder, const QStringList &args);

// The numbers of a whitespace-separated text file, parsed independently of the
// readers under test (empty when the file cannot be opened).
QList<double> numbersOfFile(const QString &path);

} // namespace tesk_test
