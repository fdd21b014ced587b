#pragma once
// The memo line of a receipt ("Incoming memo"): a text of at most 60 characters written
// as a memo line (item type 8) of the temporary voucher; an empty text is refused.

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;
class QSpinBox;

class Trece_memo_frm : public QDialog
{
    Q_OBJECT
public:
    Trece_memo_frm(int headId, int originalId, int itemNo, bool editable, int itemId, const QString &memo,
                   QWidget *owner);

    QSpinBox *CurrencyEdit6 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QPushButton *bOk = nullptr, *b_cancel = nullptr;
    // The written line (in: the line edited, 0 for a new one).
    int itemId = 0;

    void bOkClick();

private:
    int m_headId = 0, m_originalId = 0;
};

// True when the memo line was written; itemId receives the line's id.
bool EditMemoItem(QWidget *owner, int headId, int originalId, int itemNo, bool editable, int &itemId,
                  const QString &memo);
