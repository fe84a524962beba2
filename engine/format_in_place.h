// Formatting a file on disk in place, keeping its previous content under its
// "~" backup name. Used by the batch job and by `vemo-format --in-place`.
#pragma once

#include "engine/backup_name.h"
#include "engine/format_engine.h"
#include "engine/in_place_job.h"
#include "engine/line_end_style.h"

namespace vemo {

// Formats a file that job took on (InPlaceJob::claim) with the given engine and
// its options, in this order, so that the file's name names a complete file,
// old or new, at every instant and nothing the user had is replaced before the
// step that can fail has succeeded:
//   0. the file is opened and its lock taken (LockedOriginal), which is held
//      to the end, so that two jobs on one file run one after the other;
//   1. the formatted text goes to a temporary beside the file
//      (".NAME.vemo-new-XXXXXX"), which gets the file's owner, group and
//      permission bits (its set-id bits cleared where the owner cannot be
//      kept) and is flushed to disk;
//   2. unless another program changed the file since step 0, a second name
//      of the original is made beside it (".NAME.vemo-old-..."), a hard
//      link, or a copy where the file system has no links;
//   3. the formatted text is renamed over the file; when the original was
//      written to meanwhile (by a program that had opened it), the original
//      takes its name back;
//   4. the second name of the original is renamed over the backup name, which
//      replaces an older backup (and is removed when the backup name was
//      already a name of the original); a job that keeps no backups removes
//      the second name instead;
//   5. the folder is flushed to disk.
// A failed run, and a failure up to step 3, leave the file and its backup as
// they were and remove the temporaries. When step 4 fails, the file is
// formatted and the original stays under its temporary name, which the
// message gives. Results: kOk; the claim's refusal; the results of
// LockedOriginal::open; kBinaryInput ("binary file") for a file with a NUL
// byte among its first bytes (holds_binary); kInputNotOpened (errno set) when the first line
// cannot be read; kOutputNotOpened and kOutputNotWritten when the temporary
// cannot be made or written; kScannerCondition, kNoSqlFound and kUnterminated
// (the input ends inside a quote or comment) from the run;
// kChangedWhileFormatted when step 2 or 3 finds the file changed;
// kBackupNotMade when step 2, 3, 4 or 5 fails; kInterrupted when the job was
// interrupted before step 3.
// line_ends chooses the output's line ends; the run's source_name is
// file.path; the engine's crlf_output and source_name are unchanged
// afterwards. Like a formatting run it leaves a starting_indent that an
// embedded statement rewrote.
FileOutcome FormatFileInPlace(Engine& engine, const InPlaceFile& file, InPlaceJob& job,
                              LineEndStyle line_ends = LineEndStyle::kFirstLine);

}  // namespace vemo
