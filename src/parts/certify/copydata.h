#pragma once
// The offer after a cost line was changed: its booking title and VAT code copied onto the
// lines of an item-number range. The range is proposed and may be edited; the four buttons
// answer what is copied.

#include <QDialog>

class QPushButton;
class QSpinBox;

class Tfrm_copy_data : public QDialog
{
    Q_OBJECT
public:
    // What the buttons answer.
    enum Choice { None = 0, BookAndVat = 1, BookOnly = 2, VatOnly = 3, Neither = 4 };

    Tfrm_copy_data(int fromItemNumber, int toItemNumber, QWidget *owner);

    QSpinBox *from_item_number = nullptr, *toitem_number = nullptr;
    QPushButton *b_book_vat = nullptr, *b_book = nullptr, *b_vat = nullptr, *b_neither = nullptr;
};

// The pressed button's answer (None when the dialog was closed otherwise); the range as
// edited comes back in the arguments.
int AskCopyItemData(QWidget *owner, int &fromItemNumber, int &toItemNumber);
