#include "controls/print/zprintdialogs.h"
