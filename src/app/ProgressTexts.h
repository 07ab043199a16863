#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "app/RunWatcher.h"
#include "engine/RunProgress.h"

namespace kelvex {

class CPurgeEngine;

// The text cut to at most `maxCharacters` characters by putting "…" in place of its middle,
// so that both the start and the end of a long path stay readable. Characters are UTF-8
// code points (a byte that is not valid UTF-8 counts as one); none is ever cut in two.
std::string ElideMiddle(std::string_view text, std::size_t maxCharacters);

// The number of characters of the text, counted as ElideMiddle counts them.
std::size_t CharacterCount(std::string_view text);

// What the run the engine is about to make does to its files.
RunEffect EffectOf(const CPurgeEngine& engine);

// "Purged 1234 files, 56 folders done", with the bytes freed when the run knows them. A
// run that knows its total says how far it is: "Deleted 12 of 340 files, 1.2 MiB of 45.0
// MiB freed", or "Moved 12 of 340 files to the trash, 1.2 MiB of 45.0 MiB"; a preview being
// made says what it found: "12 folders read, 340 files found".
std::string ProgressFiguresText(RunKind kind, const ProgressFigures& figures,
                                RunEffect effect = RunEffect::Remove);

// How far a run is, in thousandths of its total: by bytes when it knows them, else by files;
// nothing when it does not know its total.
std::optional<int> ProgressPermille(const ProgressFigures& figures);

// The folder the run is in, named from the folder it began in by that folder's own name:
// "work" for the top, "work/castings" below it. A top given without a name of its own ("/",
// "C:\", ".") is shown as it was given.
std::string ProgressFolderText(const ProgressFigures& figures);

// The self-updating line of a terminal `columns` wide: the figures and, as much as fits,
// the folder, its control characters shown as \xHH. Shorter than `columns`, so that the
// cursor never wraps to a new line.
std::string TerminalProgressLine(RunKind kind, const ProgressFigures& figures, int columns,
                                 RunEffect effect = RunEffect::Remove);

}  // namespace kelvex
