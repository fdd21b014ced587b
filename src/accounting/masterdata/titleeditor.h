#pragma once
// The title editor ("Tfrm_Jogcimek_Karb_INSUPD") of invoice, internal voucher, bank and cash
// titles: name, ledger account, direction, posting dimensions, correcting title and account,
// remark, validity and the title's flags; view mode shows the same read-only.

#include <QDialog>
#include <QList>
#include <QStringList>
#include <QVariantMap>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;
class QTableWidget;
class TZButton;

class Tfrm_Jogcimek_Karb_INSUPD : public QDialog
{
    Q_OBJECT
public:
    // mode "U" modifies, "N" shows; the title is read from the server by its id.
    Tfrm_Jogcimek_Karb_INSUPD(const QString &titleId, const QString &mode, QWidget *owner = nullptr)
        : Tfrm_Jogcimek_Karb_INSUPD(titleId, mode, false, owner)
    {
    }

    QString mode;
    // The variant window: debit and credit accounts, no dimensions, no correcting title.
    const bool variant;
    QVariantMap row;
    QLineEdit *ebxAzonosito = nullptr, *ebxMegnevezes = nullptr, *ebxFkvszam = nullptr;
    QLineEdit *ebxModejogcim = nullptr, *ebxModeFkvszam = nullptr, *ebxKFkvszam = nullptr;
    TZButton *ebxKFkvszamButton = nullptr, *ebxFkvszamButton = nullptr, *ebxModejogcimButton = nullptr, *ebxModeFkvszamButton = nullptr;
    QComboBox *cmbxTipus = nullptr;
    // Debit "K", credit "B", general "M".
    QList<QRadioButton *> directionButtons;
    QListWidget *clbxDimenziok = nullptr;
    QPlainTextEdit *memo = nullptr;
    QDateEdit *deValidFrom = nullptr, *deValidTo = nullptr;
    QCheckBox *chbNoKonyv = nullptr, *chbTargyi = nullptr, *chbNotCostcover = nullptr, *chbNyito = nullptr,
              *chbUtolagos = nullptr, *chbSzlatValaszthat = nullptr, *chbSystemCode = nullptr,
              *chbHatosagiDij = nullptr, *chbOsszevon = nullptr, *chbTermtype = nullptr,
              *chbNcarClaim = nullptr, *chbUcarClaim = nullptr, *chbTermekErt = nullptr;
    // Customer "V", supplier "S", neither.
    QList<QRadioButton *> currentAccountButtons;
    TZButton *btn_Ok = nullptr, *btn_Cancel = nullptr;
    // The store title of the cost of goods sold ("ELÁBÉ"), shown as id and name; the
    // repair-order item type and the VAT code (0 none); the cost centre, shown by its name;
    // the replaced title, shown by its id. The ids behind the boxes are held apart.
    QLineEdit *ebxELABEjogcim = nullptr, *ce_kts = nullptr, *ce_regi = nullptr;
    TZButton *ebxELABEjogcimButton = nullptr, *ce_ktsButton = nullptr, *ce_regiButton = nullptr;
    QComboBox *lcbWitype = nullptr, *lcbAfakod = nullptr;
    QString elabeId, costCentreId, oldGuid;

    // A fixed value of a ticked posting dimension whose values come from a table the title
    // row has a column for: the dimension, its id kind, its table, the title column and
    // the lookup box beside the dimension list.
    struct TFixedDimension
    {
        int dimId = 0;
        QString idKind, table, column;
        QComboBox *box = nullptr;
        // The values with their shown columns; Left (and Right with two columns) swaps the
        // columns and orders by the second name, then by the first, in turn.
        QStringList shown;
        QList<QVariantMap> rows;
        int presses = 0;
    };
    QList<TFixedDimension> fixedDimensions;
    // The title row's column of a value table (upper case); empty for other tables.
    static QString TitleColumnOf(const QString &table);
    // Frees the fixed value editors and builds them anew for the ticked and greyed
    // dimensions, with the values the title row holds.
    void BuildFixedDimensions();
    void SwapFixedDimensionColumns(TFixedDimension &fixed);
    // The authority fee's reference titles (ref_id_f, ref_id_p, ref_id_f_out, ref_id_p_out).
    QStringList referenceIds;

    // A side's property-dependent accounts: its box, the panel with the grid and
    // "&Szerkesztés", and the held dimension text and SQL parts the accounts window gives back.
    struct TPropertySide
    {
        QString side;
        QCheckBox *box = nullptr;
        QWidget *panel = nullptr;
        QTableWidget *grid = nullptr;
        TZButton *edit = nullptr;
        QString dimensions, colName, tableName;
    };
    // One side "N" in the title window; debit "T" and credit "K" in the variant window.
    QList<TPropertySide> propertySides;
    // Reopens the sides' grids; each box is ticked exactly when its grid has rows.
    void RefreshPropertyAccounts();
    // Saves the title, then opens the side's property-dependent accounts window.
    void EditPropertyAccounts(int sideIndex);

    // The kind number of the title's kind letter (1 invoice ... 9 opening; 0 unknown).
    static int KindNumber(const QString &letter);
    // The 40-letter dimension requirement of the ticks: "K" ticked, "L" greyed, "N" clear.
    QString DimensionText() const;
    void LoadDimensions(const QString &text);
    // The rules of the kind: direction captions and which flags the kind shows.
    void ApplyKind(int kind);
    // Whether the box is empty or a live account of the working year begins with it; else a
    // beep, 9001288 and the focus on the box.
    bool CheckAccount(QLineEdit *box, bool allowBusinessCode);
    // Saves the title; true when the server took it.
    bool Felir();
    void btnOkClick();

protected:
    Tfrm_Jogcimek_Karb_INSUPD(const QString &titleId, const QString &mode, bool variant, QWidget *owner);
    // Enter moves to the next control, Shift+Enter to the previous one (not on a button or
    // in the remark).
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fill();
    bool currentAccountShown() const;
    void pickAccount(QLineEdit *target);
    void pickCorrectingTitle();
    // A title from the register's list (the chooser with sub-breakdowns); true with the id.
    bool chooseListedTitle(QString &id);
    void addLinks(QWidget *panel, QGridLayout *grid, int &line);
    QWidget *fixedPanel = nullptr;
    class QScrollArea *fixedScroll = nullptr;
    QList<QVariantMap> postingDimensions;
    void fillLinks();
    void pickElabeTitle();
    // From the button (window always) or on leaving a typed box (the typed id, taken
    // without the window when it exists).
    void pickCostCentre(bool typed);
    void pickReplacedTitle();
    void followCurrentAccountKind(const QString &kind);
    void addPropertySides(QWidget *panel, QGridLayout *grid, QGridLayout *flags, int &line);
    void showPropertyPanels();
    void deletePropertyAccount();
};

// The variant window ("Tfrm_V_Jogcimek_Karb_INSUPD") of store, miscellaneous posting,
// miscellaneous, vehicle and opening titles: a debit and a credit account of any year; a
// miscellaneous posting title needs a customer or supplier current account.
class Tfrm_V_Jogcimek_Karb_INSUPD : public Tfrm_Jogcimek_Karb_INSUPD
{
    Q_OBJECT
public:
    Tfrm_V_Jogcimek_Karb_INSUPD(const QString &titleId, QWidget *owner = nullptr)
        : Tfrm_Jogcimek_Karb_INSUPD(titleId, QStringLiteral("U"), true, owner)
    {
    }
};

// The four titles settling an authority fee: miscellaneous posting in, cash in,
// miscellaneous posting out, cash out. Modal over the active window; on OK the ids are
// replaced by the choices (every one needed, 9002770), on cancel they stay.
bool EditTitleReferences(QStringList &ids);

// Opens the editor of a title modally (the variant window for a variant kind in mode "U"); true when it was saved.
bool EditAccountingTitle(QWidget *owner, const QString &titleId, const QString &mode, bool variant = false);
