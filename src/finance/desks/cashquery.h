#pragma once
// The cash desk items query ("Pénztár adatok lekérdezése", `TpnezForm`): the cash
// documents of the desks found by the criteria, heads and items in two stacked grids;
// from a document its own window or the invoice it settles, its print, its reversal with
// a memo, and the resend of the chosen documents to the server's synchronisation.

#include "controls/zform.h"
#include "finance/core/cashquerydocs.h"

#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSplitter;
class TDataSource;
class TZDateEdit;
class TZDBCheckComboBox;
class TZRpcClientDBDataset;
class TZcxGrid;
class TZcxGridDBTableView;

class TpnezForm : public TZForm
{
    Q_OBJECT
public:
    explicit TpnezForm(QWidget *owner = nullptr, const QString &projectCode = QString());
    ~TpnezForm() override;

    QComboBox *penztComboBox = nullptr;
    QRadioButton *rb_in = nullptr, *rb_out = nullptr;
    TZDateEdit *dattol = nullptr, *datig = nullptr;
    QLineEdit *szszEdit = nullptr, *sorsz = nullptr, *megjEdit = nullptr, *mennytol = nullptr,
              *mennyig = nullptr, *e_project = nullptr;
    // The customer: its name as typed or chosen ("..." opens the customer chooser).
    QLineEdit *ComboEdit3 = nullptr;
    QPushButton *b_customer = nullptr, *b_interval = nullptr;
    // The booking codes of the items ("..." chooses one more), in the layouts with items.
    TZDBCheckComboBox *cbjogcimek = nullptr;
    QPushButton *spbjogcim = nullptr, *b_prjsel = nullptr;
    QLabel *lbl_jogcimek = nullptr, *lbl_project = nullptr;
    // The sites whose desks are listed (shown where the main window shows its make).
    TZDBCheckComboBox *dbc_site = nullptr;
    QCheckBox *chk_all = nullptr;
    QLabel *lbl_site = nullptr;
    // "site_id = 1", "site_id in(1,2)" or empty.
    QString SiteCondition() const { return m_siteCondition; }
    // Layout: 0 heads only, 1 heads and items, 2 items only.
    QComboBox *RG_tetel = nullptr;
    // Manual documents: 0 "Igen", 1 "Nem", 2 "Mind".
    QComboBox *grgp_manual_doc = nullptr;
    QCheckBox *cb_curr_manual = nullptr, *chk_deposit = nullptr;
    QPushButton *keresBitBtn = nullptr, *ftorlBitBtn = nullptr, *stornobtn = nullptr, *PrintBtn = nullptr,
                *kilepbtn = nullptr, *bt_ujrakuld = nullptr, *rbtetel = nullptr, *listaBitBtn = nullptr,
                *b_paragon_mod = nullptr, *BT_anal = nullptr;
    TZcxGridDBTableView *pDBGrid = nullptr, *tetgrid = nullptr;

    TZRpcClientDBDataset *q_tetelek() const { return m_heads.get(); }
    TZRpcClientDBDataset *q_tet() const { return m_items.get(); }
    // The criteria as the fields hold them.
    TCashQueryCriteria Criteria() const;

    void keresBitBtnClick();
    void ftorlBitBtnClick();
    void stornobtnClick();
    void PrintBtnClick();
    void rbtetelClick();
    void bt_ujrakuldClick();
    void b_customerClick();
    void b_prjselClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Enter steps to the next field (Shift+Enter to the one before); a button takes it.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void torol();
    void loadBookingCodes();
    void sitesChanged();
    void chbtetelekClick();
    void runHeadQuery();
    void tet_nyit();
    void q_tetelekAfterScroll();
    void printRow();
    void updateAnal();
    bool locateGuid(const QString &guid);
    QVariantMap deskOf(int deskId) const;
    QString headText(const char *field) const;

    std::unique_ptr<TZRpcClientDBDataset> m_heads, m_items;
    std::unique_ptr<TDataSource> m_headSource, m_itemSource;
    TZcxGrid *m_headGrid = nullptr, *m_itemGrid = nullptr;
    QSplitter *m_splitter = nullptr;
    QString m_projectCode, m_description;
    int m_customerId = 0;
    QString m_siteCondition;
    QVariant m_headQuery;
    bool m_loading = false, m_itemsFocusedLast = false;
};

// The storno memo (`Tstr_megj_frm`): the memo, and the storno document's number when it is
// asked. OK gives the memo and the typed number (empty when not asked); cancel keeps an
// empty memo and the proposed number. The reversal goes ahead either way.
class Tstr_megj_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tstr_megj_frm(QWidget *owner = nullptr);
    QLineEdit *smegj = nullptr, *e_doc_number = nullptr;
    QLabel *l_doc_number = nullptr;
    QPushButton *b_ok = nullptr, *b_cancel = nullptr;
};
void AskCashStornoMemo(QWidget *owner, bool askNumber, QString &memo, QString &number);

// Opens the query modally; without the right "penzt_lekerd" nothing opens.
void ShowCashQuery(QWidget *owner, const QString &projectCode);
// Fills its slot and its menu opener.
void RegisterCashQuery();
