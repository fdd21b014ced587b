#pragma once
// The language commands that need a window.

// Asks for a file name (the language file's path to begin with) and saves the
// language data there.
void SaveLanguageFileAs();
