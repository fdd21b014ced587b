#pragma once
// What the file-format windows build alike: their buttons and the layout of the small
// windows (rows above, the buttons at the bottom right).

class QFormLayout;
class QString;
class QWidget;
class TZButton;

TZButton *FileFormatButton(QWidget *parent, const char *name, int textId, const QString &caption);
void FileFormatDialogLayout(QWidget *window, QFormLayout *form, TZButton *ok, TZButton *cancel);
