#pragma once
// The posting item editor ("frmKontirTetel"): one posting line of a tray document or of an
// own miscellaneous document — ledger account, side, amount, VAT base, currency data,
// remark, variable symbol and the values of the account's dimensions — opened by the
// posting window for a new line or an existing one. It proposes the side and the amount
// of a new line, refuses a new line on a fully posted item, checks the entry, writes it
// through the turnover procedures and mirrors it into the posting data module's memory
// tables. One instance at a time, owned by the session.

#include "accounting/common/accountingservices.h"

#include <QDateTime>
#include <QDialog>
#include <QPointer>

#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QWidget;
class TZCurrencyEdit;
class TZRpcClientDBQuery;
class TdmKontirozas;

// One dimension input of the editor.
struct TDimRecord
{
    std::unique_ptr<TZRpcClientDBQuery> query;
    // The list's rows: key and the two shown parts.
    QComboBox *lookup = nullptr;
    QLineEdit *dateEdit = nullptr;
    QLabel *label = nullptr, *circle = nullptr;
    QPushButton *button = nullptr;
    QString table, keyColumn, name1, name2;
    QString whereTable, linkTable, whereColumn;
    QChar idType = u'C';
    int dimId = 0;
    bool required = false;
    // The two list parts swapped ("tag" of the lookup) and the shown order.
    int sortTag = 0;
    bool swapped = false;
};

// What the posting window passes for one line (in the order the posting window knows).
struct TPostingItemArgs
{
    QString kind, side;
    int kontId = 0;
    int fkvId = 0; // the account (FKV_ID) of an existing line
    double amount = 0;
    QString documentNumber, transactionNumber;
    QDateTime documentDate;
    QString poster, remark, status, corrected, correcting, title, variableSymbol;
    bool readOnly = false;
    QString currency;
    double rate = 0, currencyAmount = 0;
};

class TfrmKontirTetel : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmKontirTetel(QWidget *owner = nullptr);
    ~TfrmKontirTetel() override;

    // The session's editor; made when none is open.
    static TfrmKontirTetel *Instance();
    static TfrmKontirTetel *Ensure();

    QLineEdit *EBIZONYLATSZAM, *EBIZONYLAT_DATUM, *ETRANZAKCIO_SORSZAM;
    QGroupBox *gbFokonyviSzam, *gbEllen;
    QLineEdit *meFokonyvi_szam, *EBXFKVSZAM;
    QPushButton *BTNFKV_SZAM_LISTA_SHOW;
    QRadioButton *rbTartozik, *rbKovetel;
    TZCurrencyEdit *meOsszeg, *afa_alap, *e_rate, *meOsszegCurr;
    QLabel *afa_alapLabel;
    QLineEdit *EJogcim, *e_variable_s, *e_curr, *eMegjegyzes, *eKontirozo, *eKont_datum;
    QLineEdit *meFokonyvi_szam2, *EBXFKVSZAM2;
    QRadioButton *rbTartozik2, *rbKovetel2;
    TZCurrencyEdit *meOsszeg2, *meOsszegMaradek;
    QWidget *pKontirTetel, *pDimenzioAbrazolo, *pEllen;
    QScrollArea *sbDimenziok;
    QCheckBox *ChkDimWriteAll;
    QLabel *lblSearchSwitch;
    QPushButton *bbtnMegfelelo, *bbtnMegsem, *bt_info;

    QString savedItemId;
    int savedKontId = 0;
    double initialAmount = 0, lastAmount = 0;
    QString initialSide = QStringLiteral(" ");
    std::vector<std::unique_ptr<TDimRecord>> dimRecords;
    TFokonyviSzamRec account;
    bool autoVatBase = true;
    QString titleTypes, titleSide;
    bool isNewItem = true;
    QString docKind;
    bool tmpPosting = false;
    int kontId = 0, fkvId = 0;
    QDateTime postingDate;

    // The posting window's preparation of the editor.
    void PrepareForPosting(bool temporary);
    void locate_memt_items_to_kont(const QString &kind, int kontId, bool restore);
    // Debit and credit in scope, of the item, the item's amount and base amount.
    void get_t_k_ossz(const QString &kind, double &scopeDebit, double &scopeCredit, double &itemDebit,
                      double &itemCredit, double &itemAmount, double &itemBase);
    void set_ellenszlaid(const QString &kind, const QString &side);
    void add_and_upd_fkvmemfileb(bool isNew, int postingId);
    void bbtnMegfeleloClick();
    void bt_infoClick();
    void meFokonyvi_szamExit();
    void btnFkv_szam_lista_showClick();
    void meOsszegExit();
    // The posting year of account lookups by number.
    int PostingYear() const;

    // Dimensions.
    void dimenzio_kezelo();
    // The same after a change of the account, keeping the values shown.
    void rebuild_dimensions_keeping_shown();
    void build_dimension_controls();
    void load_dimension_values();
    void load_document_dimensions(const QString &kind);
    bool copy_dimensions_to_values();
    bool save_dimension_values();
    bool required_dimensions_filled() const;
    // False, after saying which, when a date dimension holds a text that is no day.
    bool date_dimensions_valid();
    // The line's date: the one its date dimension names, else the document's.
    QDateTime dimension_line_date(const QDateTime &documentDate) const;
    bool has_dimension_controls() const;
    void free_dimension_controls();
    void SetDimensionControlsEnabled(bool enabled);
    static QString ListField_csere(const QString &listField);
    // The key handling of the focused lookup (Delete, arrows, Ctrl+V, Ctrl+C); true when handled.
    bool listindex(QComboBox *lookup, int key, Qt::KeyboardModifiers modifiers);
    void knyvcim_bbtnClick();
    void k_jogcim_bbtnClick();
    // The key of a dimension lookup ("" for none).
    static QString DimensionKey(const TDimRecord &record);
    static void SetDimensionKey(TDimRecord &record, const QString &key);

    // Opening an existing line after it shows.
    void FormActivate();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillDimensionList(TDimRecord &record);
    void reopenDimensionList(TDimRecord &record);
    bool accountAccepted(const TFokonyviSzamRec &a) const;
    void setAccount(const TFokonyviSzamRec &a);
    TdmKontirozas *module() const;
    bool m_activated = false;
    bool m_inAccountExit = false;
    QString m_lastAccountName;
};

// Opens the editor on one line; false when the item is already fully posted (the editor
// is then not shown), true once it closed.
bool ShowPostingItem(const TPostingItemArgs &args);
// The developer's launcher opens a new line on a tray item by name ("ShowPostingItem" kind,
// document id, item id) while no posting window is at hand.
void RegisterPostingItemOpener();
// A new line on the posting data module's current item of a kind, with the document's
// number and date, the poster and the item's texts and currency data.
bool ShowNewPostingItem(const QString &kind);
inline bool EditPostingItem(const TPostingItemArgs &args)
{
    return ShowPostingItem(args);
}
