#pragma once
// What the sales invoice and the credit note windows share: both keep an unfinished
// invoice as a draft, so closing asks (closeproc) whether to drop or keep it unless the
// invoice was written; Escape closes the same way; their heads lay a caption beside each
// field; and they add the non-article and memo lines through the same editors.

#include "controls/zform.h"

class QGridLayout;
class QLabel;
struct TSellNonArticleItemArgs;

class TSellVoucherForm : public TZForm
{
    Q_OBJECT
public:
    using TZForm::TZForm;

    // Set once the invoice is written (or the draft dealt with): closing asks nothing.
    bool close_silently = false;

    // The window's close button, and Escape: asks about the draft, then closes.
    void b_closeClick();

protected:
    // Drops or keeps the unfinished draft after asking; false keeps the window open.
    virtual bool closeproc() = 0;

    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

    // A caption (its text id, or the default when the language file has none) and its field
    // in the head's grid, the caption the field's buddy.
    static QLabel *addHeadField(QGridLayout *grid, int row, int col, int textId, const char *caption,
                                QWidget *w);
    // A new non-article line's editor arguments as both windows start them.
    static void startNonArticleLine(TSellNonArticleItemArgs &a, int tempHeadId, int itemNo, int customerId,
                                    int exportType, int currencyDecimals, const QString &currencyCode,
                                    const QString &rateText);
    // Adds a memo line after the last item; the new line's id on success.
    bool addMemoLine(int tempHeadId, int itemNo, int &tempItemId);
};
