#pragma once
// A memo line (item type 8) of an invoice sheet of a repair order.

#include "controls/zform.h"

class TZBitBtn;
class TZCustomNumEdit;
class TZEdit;

class Tservice_sell_memo_frm : public TZForm
{
    Q_OBJECT
public:
    Tservice_sell_memo_frm(int tempHeadId, int itemNo, int itemId, const QString &memo,
                           QWidget *owner = nullptr);

    TZCustomNumEdit *CurrencyEdit6 = nullptr;
    TZEdit *Edit1 = nullptr;
    TZBitBtn *bOk = nullptr, *bCancel = nullptr;

    int ItemId() const { return m_itemId; }
    void bOkClick();

private:
    int m_tempHeadId = 0, m_itemId = 0;
};

// True on OK; itemId receives the stored line's id.
bool EditServiceMemoLine(int tempHeadId, int itemNo, int jobId, int &itemId, const QString &memo);
