#pragma once
// The wizard's pages as the tests of its page order and of its clicks walk
// them: a page reached from the start as a user does, the pages shown, and
// the pages a step has left, freed.

#include "tesk_test_support.h"
#include "wizard_navigator.h"

#include <QStringList>

class QWidget;

namespace tesk_test {

// The shared wizard state the tests of the pages start from: the small array,
// focused 8 cm out on its axis.
void resetWizard();

// The page `page` shown on `tab`, reached from the start as a user does: the
// example, "Продолжить", Next to the region window and its defaults, Next to
// the quality window of the tab's plane. Null when the first page did not show.
QWidget *reach(WizardNavigator &navigator, WizardNavigator::Page page, int tab);

// The class names of the shown top-level windows.
QStringList shownWindows();

// The shown top-level window of type Page (the first, when there are more).
template <class Page> Page *shownPage() { return visibleTopLevels<Page>().value(0); }

// What a step left behind is freed once the step's slot has returned.
void freeLeftPages();

} // namespace tesk_test
