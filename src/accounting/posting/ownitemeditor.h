#pragma once
// The item editor of own miscellaneous documents ("Vegyes tételek"): one item — amount,
// VAT base, site, remark, currency — with its debit and its credit posting, each with its
// ledger account, variable symbol and the values of the account's dimensions. Saving
// checks the VAT base against the VAT code of the dimensions, the accounts, the
// mandatory dimensions, the amount and the site before it writes the item and then its
// two postings.

#include "accounting/common/accountingservices.h"

#include <QDate>
#include <QDialog>
#include <QScrollArea>

#include <map>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class TZRpcClientDBQuery;
class TZRpcClientDBSession;

// The dimension inputs of one ledger account: one labelled list per dimension the
// account's status marks "K" (mandatory, with a red mark) or "L" (optional).
class TDimensionPanel : public QScrollArea
{
    Q_OBJECT
public:
    explicit TDimensionPanel(QWidget *parent = nullptr);
    ~TDimensionPanel() override;

    struct Entry
    {
        int dimId = 0;
        bool mandatory = false;
        QChar kind = u'C';
        QString table, writeColumn;
        QComboBox *lookup = nullptr;
        // A date dimension ("D") shows the value stored on the row in an edit of its own; it
        // is shown, not written.
        QLineEdit *edit = nullptr;
        QLabel *circle = nullptr, *label = nullptr;
        QPushButton *picker = nullptr;
        // The shown order: by the list's first column, or (switched) by its second.
        bool sortSwitched = false, sortTouched = false;
        // The closed list shows two columns (a name besides the key); the partner list never.
        bool twoColumns = false;
    };

    // The credit side's right arrow reorders only a list that shows two columns.
    void SetCreditSide(bool credit) { m_credit = credit; }
    // The labels stand left-aligned (the item editor) or right-aligned against their fields
    // (the template row window); taken by the next build.
    void SetLabelsRight(bool right) { m_labelsRight = right; }
    // Whether Delete and the arrows act on the lists (the item editor's keys; the template
    // row window leaves the keys to the lists themselves).
    void SetListKeys(bool on) { m_listKeys = on; }

    // Rebuilds the entries for the account's dimension status at the document date; with
    // pickers the partner and the title lists get their "---" button. A date dimension shows
    // its value stored on the row (kont_id) storedRow.
    void Build(TZRpcClientDBSession *session, const TFokonyviSzamRec &account, const QDate &date,
               bool pickers = false, int storedRow = 0);
    void Clear();
    const std::vector<Entry> &Entries() const { return m_entries; }
    // The key of the entry with that write-back column (case-insensitive); empty for none.
    QString Value(const QString &writeColumn) const;
    void SetValue(const QString &writeColumn, const QString &key);
    bool HasColumn(const QString &writeColumn) const;
    // False as soon as a mandatory entry shows nothing.
    bool MandatoryFilled() const;
    // The first entry's list (the focus of a failed check).
    QWidget *FirstField() const;

    // The keys of a list: Delete empties it (0 for a number), the arrows order the list by
    // its other column; true when handled.
    bool ListKey(QComboBox *lookup, int key);

signals:
    void lookupLeft();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillList(Entry &e);
    // The value a row of the table holds in the column, as text; empty when none is read.
    QString storedDimensionText(const QString &table, const QString &column, int row) const;
    void pickPartner();
    void pickTitle();
    std::vector<Entry> m_entries;
    QWidget *m_inner = nullptr;
    bool m_credit = false;
    bool m_labelsRight = false;
    bool m_listKeys = true;
    TZRpcClientDBSession *m_session = nullptr;
    QDate m_date;
    // The list statements by dimension id, their order line last.
    std::map<int, QStringList> m_sql;
};

class TfrmUvegytet : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmUvegytet(QWidget *owner = nullptr);
    ~TfrmUvegytet() override;

    // New item (true) or a change of the current one; a new item starts without VAT base.
    void set_NewData(bool newItem);
    void SetDocumentDate(const QDate &date);
    void SetSite(const QString &site);
    void SetAmount(double amount);

    QString HeadId, ItemId;
    int DocumentYear = 0;
    int TemplateRowId = 0;
    bool CopyItemData = false;
    bool NewItem = true;
    // The user chose another site in this window: the site dimensions follow it.
    bool SiteChangedHere = false;
    bool TemplateWalkStopped = false;
    int DebitRowId = 0, CreditRowId = 0;
    TFokonyviSzamRec DebitAccount, CreditAccount;

    QLineEdit *eBizonylatszam = nullptr, *eKontirozo = nullptr, *eKont_datum = nullptr, *meOsszeg = nullptr,
              *afa_alap = nullptr, *eMegjegyzes = nullptr, *tmeFokonyvi_szam = nullptr, *tebxfkvszam = nullptr,
              *eVARIABLE_SYMBOL_t = nullptr, *kmeFokonyvi_szam = nullptr, *kebxfkvszam = nullptr,
              *eVARIABLE_SYMBOL_k = nullptr, *e_currvalue = nullptr, *eIktatoszam = nullptr;
    QDateEdit *eBizonylat_datum = nullptr;
    QCheckBox *afaalapkezi = nullptr;
    QComboBox *telep = nullptr, *dblcmbx_currency = nullptr;
    QPushButton *btnFkv_szam_lista_show = nullptr, *ZButton1 = nullptr, *bbtnMegfelelo = nullptr,
                *bbtnMegsem = nullptr, *btn_sablon_end = nullptr;
    TDimensionPanel *tsbDimenziok = nullptr, *ksbDimenziok = nullptr;

    // Leaving an account field: the account looked up (the picker when not usable).
    void tmeFokonyvi_szamExit(bool debit);
    // The automatic VAT base from the VAT code of the dimensions.
    void meOsszegExit();
    // The VAT rate and the difference flag of the VAT code of the panels (credit wins).
    double VatRate(bool *differenceAllowed = nullptr) const;
    bool chk_vat_value();
    // "Megfelelő": the checks, then the item and its two postings written.
    void bbtnMegfeleloClick();

    // True for a found account that takes postings.
    static bool AccountUsable(const TFokonyviSzamRec &account);

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void prefill();
    void siteChanged();
    void loadTemplateRow();
    bool loadAccount(bool debit, bool byNumber);
    // Builds a side's dimension panel and fills it: nothing for a new item that copies
    // nothing, the template item's values while a template is applied or while the item
    // has no posting row yet, else the posting row's; then the user and site defaults.
    void rebuild(bool debit, int templateItem = 0);
    int writePosting(bool debit);
    double amountValue() const;

    TZRpcClientDBSession *m_session = nullptr;
    bool m_prefilled = false;
    std::unique_ptr<TZRpcClientDBQuery> m_q;
};
