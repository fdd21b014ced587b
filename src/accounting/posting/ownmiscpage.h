#pragma once
// The page of the posting window for an own miscellaneous document ("Saját vegyes
// tételek"): the head the accountant writes (number with or without prefix, serial,
// filing number, remarks, book date), its items and the posting rows of the items. The
// head is written first; every item and posting action asks for it. A document dated in
// a closed period, or numbered with a prefix of another clerk, opens locked.

#include <QDateTime>
#include <QString>
#include <QWidget>

#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TDataSource;
class TZDBGrid;
class TZRpcClientDBQuery;
class TdmKontirozas;

// A row of a posting template the item editor opens on.
struct TOwnTemplateRow
{
    int id = 0;
    QString site, remark;
};

class TOwnDocumentPage : public QWidget
{
    Q_OBJECT
public:
    explicit TOwnDocumentPage(TdmKontirozas *module, QWidget *parent = nullptr);
    ~TOwnDocumentPage() override;

    // Loads the head of the document (empty: a new document) with its items and postings.
    void init_form();

    QString DocId;
    bool ReadOnly = false, DocDateClosed = false, OpenedAsCopy = false, Changed = false,
         TemplateWalkOn = false, ShowReversed = false;
    QDateTime DocDate;
    int DocYear = 0;

    // Head controls.
    QLineEdit *bizsz = nullptr, *megj1 = nullptr, *megj2 = nullptr, *iktatoszam = nullptr;
    QDateEdit *emainBizonylat_datum = nullptr;
    QComboBox *cmbxprefix = nullptr;
    QSpinBox *p_sorszam = nullptr;
    QCheckBox *cbKezi = nullptr, *cb_tetmasol = nullptr, *ChkVegyesStornois = nullptr;
    QLabel *lblWarning = nullptr;
    QPushButton *BitBtn11 = nullptr, *bbtnMegsem = nullptr;
    // Items.
    TZDBGrid *DBCtrlGrid1 = nullptr;
    QPushButton *BitBtn8 = nullptr, *BitBtn9 = nullptr, *bt_svegy_mod = nullptr, *BitBtn13 = nullptr,
                *Btn_vegyes_nyomtat = nullptr, *ZBitBtn1 = nullptr;
    // Postings.
    TZDBGrid *dbgFkv_forgalom_svegyes = nullptr;
    QPushButton *btnujsajatv = nullptr, *btntorlsajatv = nullptr, *btnmodsajatv = nullptr,
                *btnstornsvegyes = nullptr, *btnkonyvsvegy = nullptr, *bbtnMegsem2 = nullptr;

    // The number, prefix and filing number.
    void cmbxprefixEnter();
    void cmbxprefixExit();
    void p_sorszamChange();
    void bizsz_ir();
    void emainBizonylat_datumExit();
    void bizszExit();
    void iktatoszamExit();
    // True once the head is written; otherwise says so and moves the focus to the head.
    bool chk_writed_svegyes_head();
    // "Felír": the head inserted or updated.
    void BitBtn11Click();
    // Items: new, modify, delete, template walk.
    void BitBtn8Click();
    void bt_svegy_modClick();
    void BitBtn9Click();
    void BitBtn13Click();
    void Btn_vegyes_nyomtatClick();
    void ZBitBtn1Click();
    // Postings: new, modify, delete, reverse.
    void btnujsajatvClick();
    void btnmodsajatvClick();
    void btntorlsajatvClick();
    void btnstornsvegyesClick();
    void DBCtrlGrid1Click();
    // "&Könyvel": the document's postings booked; the window closes on success.
    void btnkonyvsvegyClick();

    // The site of the items of the clerk's last own document with booked postings.
    QString LastBookedSite() const;
    // The active prefixes the clerk may use.
    QStringList ClerkPrefixes() const;

signals:
    // The window should close (the head's cancel).
    void closeRequested();
    // The document was booked.
    void booked();

private:
    void reloadPostings();
    // The id of the item the list stands on; empty without items.
    QString currentItemId() const;
    void reloadItems(const QVariant &keepItem = QVariant());
    void setItemActionsEnabled(bool on, bool hasItems);
    void numberLayout();
    bool openItemEditor(bool newItem, const TOwnTemplateRow *templateRow);
    QString prefixText() const;
    int clerkId() const;

    TdmKontirozas *m_module = nullptr;
    std::unique_ptr<TDataSource> m_itemSource, m_postingSource;
    std::unique_ptr<TZRpcClientDBQuery> m_prefixes;
    QString m_prefixOnEnter;
    bool m_loading = false;
};
