#pragma once
// The miscellaneous account documents ("Vegyes folyószámla tételek rögzítése",
// `TvegytetForm`): an opening item, correction, write-off or balancing entry recorded by
// hand on a customer or supplier account under a booking title.

#include "base/decimal.h"
#include "controls/zform.h"

#include <QDate>

#include <memory>
#include <utility>

class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TZComboEdit;
class TZDateEdit;
class TDataSet;
class TZRpcClientDBDataset;

// The balancing code of an open item and the direction of its titles: a customer item
// above 0 "VT"/1, else "VK"/2; a supplier item above 0 "ST"/2, else "SK"/1.
struct TBalancingCode
{
    QString code;
    int direction = 0;
};
TBalancingCode BalancingCodeOf(int accountType, const qiro::Decimal &amount);
// The sign a title gives: negative for a customer title paid out ("2") or a supplier
// title paid in ("1").
qiro::Decimal SignedByTitle(int accountType, const QString &inOutFlag, const qiro::Decimal &amount);

class TvegytetForm : public TZForm
{
    Q_OBJECT
public:
    TvegytetForm(QWidget *owner, const QString &mode, const QString &documentGuid, int direction);
    ~TvegytetForm() override;
    // The own order number's button: the vehicle search by own order number, its choice
    // written back.
    void ChooseOrderNumber();

    QComboBox *tipusComboBox = nullptr, *cdb_currency = nullptr, *dcb_koltsegh = nullptr;
    TZComboEdit *jogcim_choi = nullptr, *ce_customer = nullptr, *e_order = nullptr;
    QLabel *jogcim_szoveg = nullptr;
    QLineEdit *meOsszeg = nullptr, *meOsszeg_curr = nullptr, *eMegjegyzes = nullptr, *eMegjegyzes2 = nullptr,
              *eIktatoszam = nullptr, *e_document_number = nullptr,
              *e_variable_symbol = nullptr;
    TZDateEdit *datum = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QPushButton *szerkesztfelirbtn = nullptr, *szerkeszmegsembtn = nullptr;

    QString ResultGuid() const { return m_resultGuid; }
    int CustomerId() const { return m_customerId; }
    int TitleId() const { return m_titleId; }
    void SetCustomer(int customerId);
    // Takes a booking title by id (after the chooser or the balancing title).
    bool SetTitle(int bookId);
    void FillFromDocument();
    void ReloadTitles();
    void AmountLeft(QLineEdit *edit);
    void CurrencyLeft();
    bool DateLeft();
    void Save();

private:
    int accountType() const;
    QString titleField(const char *field) const;
    bool titleLocated() const;
    void chooseTitle();
    // The id of the document's currency when it is not the home currency, else 0.
    int foreignCurrencyId() const;

    QString m_mode, m_guid, m_resultGuid, m_side;
    int m_direction = 0, m_customerId = 0, m_titleId = 0;
    bool m_filling = false;
    // The date and foreign currency that last passed the date's checks.
    std::pair<QDate, int> m_dateChecked;
    std::unique_ptr<TZRpcClientDBDataset> m_document;
    // The session's cached booking titles of the side and direction.
    TDataSet *m_titles = nullptr;

protected:
    // Enter moves to the next field, Shift+Enter to the one before.
    void keyPressEvent(QKeyEvent *event) override;
};

bool ShowMiscDocument(QWidget *owner, const QString &mode, const QString &documentGuid);
// The balancing document of an open item; the request's guid and saved flag come back.
struct TBalancingMiscDocument;
bool CreateBalancingMiscDocument(TBalancingMiscDocument &request);
void RegisterMiscDocuments();
