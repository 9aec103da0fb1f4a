#pragma once

// Files written under another name until they are whole (a backup, a
// restored database file), so that a writer stopped half-way never leaves a
// part under the final name. The name says who writes it:
// ".unfinished-<host>+<process id>-<final name>", beside the final file. What
// a writer that is gone left behind is removed by the next writer.

#include <QString>

namespace axle {

// The unfinished name of the file for this process on this host.
QString unfinishedFile(const QString& file);
// Does the name (without a folder) start as an unfinished file's does?
bool isUnfinishedFile(const QString& fileName);
// Removes the unfinished files directly in the folder whose writer was a
// process of this host that is no longer running; those of other hosts, of
// running processes and names it cannot read stay.
void removeAbandonedUnfinishedFiles(const QString& folder);

}  // namespace axle
