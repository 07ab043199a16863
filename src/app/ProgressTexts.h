#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "app/RunWatcher.h"
#include "engine/RunProgress.h"

namespace kelvex {

// The text cut to at most `maxCharacters` characters by putting "…" in place of its middle,
// so that both the start and the end of a long path stay readable. Characters are UTF-8
// code points (a byte that is not valid UTF-8 counts as one); none is ever cut in two.
std::string ElideMiddle(std::string_view text, std::size_t maxCharacters);

// The number of characters of the text, counted as ElideMiddle counts them.
std::size_t CharacterCount(std::string_view text);

// "Purged 1234 files, 56 folders done", with the bytes freed when the run knows them.
std::string ProgressFiguresText(RunKind kind, const ProgressFigures& figures);

// The self-updating line of a terminal `columns` wide: the figures and, as much as fits,
// the folder, its control characters shown as \xHH. Shorter than `columns`, so that the
// cursor never wraps to a new line.
std::string TerminalProgressLine(RunKind kind, const ProgressFigures& figures, int columns);

}  // namespace kelvex
