#pragma once
// The calculators this program has started in its work folders. A run starts the
// folder's script detached and never waits for it; what is kept is the started
// process's id and the kernel's start time of that process, which together name
// it whatever program it runs (the shipped script's shell, pondrix, or a site's
// wrapper in place of pondrix), and the process group the start created for it.
// With them a second run in a folder whose calculator still works can be refused,
// a missing done marker can be told apart from a run still at work, and a
// confirmed exit can end our own calculators before the work files are removed.
// Only the GUI thread uses it.

#include <QString>

namespace calculator {

// Starts `script` (a shell script of the folder) with /bin/sh, detached, with
// `folder` as its working folder, and keeps the process's id. Returns the
// message for the user when the folder or the script is missing or the start
// fails; empty on success.
QString start(const QString &folder, const QString &script);

// True while a calculator that start() began in `folder` still runs. A process
// that has ended, or whose id now belongs to another process, does not count.
bool runningIn(const QString &folder);

// What the user is told, besides the request's own sentence, when the done
// marker of `folder` is missing: empty while our calculator still works there
// (or when we never started one there); otherwise the last line our calculator
// wrote into the folder's log.txt, as it stands, or that it ended without
// finishing when it wrote none. Ask before looking for the marker: a calculator
// that ends in between has then already left its marker.
QString endNote(const QString &folder);

// Ends every calculator of ours that still runs, with the whole process group
// its start created, and waits a few seconds at most until they are gone, so
// that nothing writes into the work folders after they have been cleaned.
void endAll();

} // namespace calculator
