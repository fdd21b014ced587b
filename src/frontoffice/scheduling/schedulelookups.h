#pragma once
// A cached lookup list into a combo box, with an empty first item (key 0): the key and
// text fields named, or the list's own id and description where it has no such columns.

class QComboBox;
class TDataSource;

void FillScheduleLookupCombo(QComboBox *combo, TDataSource *source, const char *key, const char *name);
