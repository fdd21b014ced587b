#pragma once
// The routine registered under a name, for code that puts another in its place for a
// while and must put the first one back (the menu crawl's own checks). Empty when
// nobody registered the name.

#include "shell/moduleopeners.h"

TModuleOpeners::Opener FindModuleOpener(const QString &name);
