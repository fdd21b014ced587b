/*
 * Leads the close button, Escape and the window's own close event to closeproc, and gives the
 * derived windows their head layout and the start of their new lines. close_silently carries the
 * answer from one way out to the next, so the draft is asked about once.
 */
#include "invoicing/sellvoucherform.h"

#include "base/decimal.h"
#include "base/langtext.h"
#include "invoicing/items/sellitemeditors.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>

// The flag is set before reject, so a close event that follows does not ask again.
void TSellVoucherForm::b_closeClick()
{
    if (!closeproc())
        return;
    close_silently = true;
    reject();
}

void TSellVoucherForm::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        b_closeClick();
        return;
    }
    TZForm::keyPressEvent(e);
}

void TSellVoucherForm::closeEvent(QCloseEvent *e)
{
    if (!close_silently && !closeproc()) {
        e->ignore();
        return;
    }
    TZForm::closeEvent(e);
}

// Each field takes two grid columns: col 1 puts the caption in column 2 and the field in column 3.
QLabel *TSellVoucherForm::addHeadField(QGridLayout *grid, int row, int col, int textId, const char *caption,
                                       QWidget *w)
{
    auto *label = new QLabel(GetLangText(textId, QString::fromUtf8(caption)));
    label->setBuddy(w);
    grid->addWidget(label, row, col * 2);
    grid->addWidget(w, row, col * 2 + 1);
    return label;
}

void TSellVoucherForm::startNonArticleLine(TSellNonArticleItemArgs &a, int tempHeadId, int itemNo,
                                           int customerId, int exportType, int currencyDecimals,
                                           const QString &currencyCode, const QString &rateText)
{
    a.tempHeadId = tempHeadId;
    a.itemNo = itemNo;
    a.customerId = customerId;
    a.exportType = exportType;
    a.currencyDecimals = currencyDecimals;
    a.currencyCode = currencyCode;
    a.rate = qiro::Decimal::FromString(rateText);
}

// tempItemId is filled in either way and means a new line when the result is true.
bool TSellVoucherForm::addMemoLine(int tempHeadId, int itemNo, int &tempItemId)
{
    TSellMemoArgs a;
    a.tempHeadId = tempHeadId;
    a.itemNo = itemNo;
    const bool written = EditSellMemo(this, a);
    tempItemId = a.tempItemId;
    return written;
}
