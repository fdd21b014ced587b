#pragma once
// One counted quantity of a part at a locator of a stock-take ("Leltár tétel"). In item
// mode it adds or changes one item and closes; in recording mode (a stock-take by part
// number) it adds counted quantities part after part and stays open until closed.

#include "controls/zform.h"

#include <QPointer>
#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TZComboEdit;
class TZCustomNumEdit;
class TZDBLookupComboBox;

struct TInventoryItemRequest
{
    QWidget *owner = nullptr;
    int storeId = 0;   // the stock record the item was generated from; 0 when none
    int stockId = 0;
    int articleId = 0;
    QString lastTerminal, lastUser;
    bool showBook = false;
    bool recording = false;
    int itemId = 0;    // in and out; 0 for a new item
    double bookQuantity = 0, countedQuantity = 0;
    QString oldNumbers, memo, location, partText;
    QString upperLocator, lowerLocator;
    int unitId = 0, rangeId = 0, stockTakeId = 0;
};

class Tinventory_item_frm : public TZForm
{
    Q_OBJECT
public:
    Tinventory_item_frm(TInventoryItemRequest &request, QWidget *owner = nullptr);

    QLineEdit *e_loc = nullptr, *e_memo = nullptr, *e_old = nullptr, *e_user = nullptr, *e_terminal = nullptr;
    QComboBox *dbc_stock = nullptr;
    TZComboEdit *ce_part = nullptr;
    QCheckBox *chk_by_name = nullptr;
    TZCustomNumEdit *ne_q = nullptr, *ne_recorded = nullptr, *ne_book = nullptr, *ne_diff = nullptr;
    TZDBLookupComboBox *dbc_unit = nullptr;
    QLabel *l_memo = nullptr, *l_recorded = nullptr, *l_book = nullptr, *l_diff = nullptr;
    QPushButton *bOk = nullptr, *bCancel = nullptr, *b_log = nullptr;

    void ce_partButtonClick(bool scanned = false);
    void bOkClick();
    int articleId() const { return m_articleId; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool partLocked() const;
    void quantityChanged();
    void unitChanged();
    // False (with the focus back) when the location lies outside the range.
    bool locationExit();
    // False when the warning about an item someone else counted was shown now.
    bool quantityExit();
    // The leaving of the quantity or the location; false when the location is refused.
    bool leave(QWidget *edit);
    bool verify();
    bool save();
    void emptyForNext();
    void recordedLookup();

    TInventoryItemRequest &m_request;
    int m_articleId = 0, m_supplierId = 0, m_unitId = 0;
    QString m_startLocation;
    bool m_loading = false;
    bool m_warned = false;
    bool m_warnedNow = false;
    QPointer<QWidget> m_pendingExit;
};

bool EditInventoryItem(TInventoryItemRequest &request);

class Tinventory_art_search_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tinventory_art_search_frm(QWidget *owner = nullptr);

    QLineEdit *e_code = nullptr;
    QPushButton *bOk = nullptr, *bCancel = nullptr;
};

// The code-reader dialog ("Kód"): true and the code on OK.
bool ReadScannedCode(QString &code, QWidget *owner = nullptr);
