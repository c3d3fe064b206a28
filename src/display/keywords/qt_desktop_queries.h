#pragma once
// The desktop keywords' queries (commands/keywords/desktop_queries.h) answered by
// Qt's GUI application: its active window, the focused field's caret, the
// clipboard and the font database. Without a GUI application (or, for the
// window and the caret, without widgets) they give the empty answers.
namespace qz {

void InstallDesktopQueries();

}  // namespace qz
