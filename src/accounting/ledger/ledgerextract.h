#pragma once
// "Főkönyvi kivonat lista": every ledger account's opening, turnover and balance on both
// sides over a period within one year, in five list kinds, with the items of the item list
// and their running balances. The master query is a template of lines under marker
// comments that each run rewrites by the list's options; values always travel bound.

#include "accounting/dialogs/kmsavedcriteria.h"
#include "controls/zform.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QSet>
#include <QVariant>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QStandardItemModel;
class QTabWidget;
class QTreeView;
class TDataSource;
class TZButton;
class TZDateEdit;
class TZRadioGroup;
class TZRpcClientDBDataset;
class TZMemTable;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;
class Tsscload_frm;

// The list kinds, as the kind group numbers them.
enum TExtractKind { ekItems = 0, ekAccounts = 1, ekCollectors = 2, ekClasses = 3, ekMonthly = 4 };

struct TExtractOptions
{
    int kind = ekAccounts;
    QDate from, to;
    QString accountFrom, accountTo;
    bool openings = true, openingColumns = false, onlyOpenings = false, collectors = true, noZero = false;
    int summary = 0;
    bool closing = true, extendedChart = false, longOnly = false, virtualOpenings = false;
    // Item list only.
    bool withReversed = false, perDocument = true;
    QString site;
    int brand = 0;
    QString costFrom, costTo, documentFrom, documentTo, registrationFrom, registrationTo;
    // The language id the item list's names are read in.
    int language = 1;

    bool OpeningsInColumns() const { return openings && openingColumns; }
};

// The master query's template lines.
QStringList ExtractTemplate();
// Rewrites the template's slots for the options (the same lines serve every run).
void ComposeExtract(QStringList &lines, const TExtractOptions &options);
// Whether the master query sums the ledger's day totals (kept by the server as lines are
// written) rather than the lines: where no condition asks what only a line carries.
bool ExtractReadsDayTotals(const TExtractOptions &options);
// The parameters the composed master query binds, by name.
QList<QPair<QString, QVariant>> ExtractParameters(const TExtractOptions &options);

// The account tree's template lines (the whole chart, or only the accounts with items)
// and their rewriting.
QStringList ExtractTreeTemplate();
void ComposeExtractTree(QStringList &lines, const TExtractOptions &options, bool onlyWithItems);

// The item list's template lines and their rewriting.
QStringList ExtractItemTemplate();
void ComposeExtractItems(QStringList &lines, const TExtractOptions &options);
QList<QPair<QString, QVariant>> ExtractItemParameters(const TExtractOptions &options);

// The running balance of the item list, record by record in the query's order: a new
// account starts from its balance before the period (from the year start; negated for an
// account from class 5 on) or from 0 (period only).
struct TRunningBalance
{
    double balance = 0;
    QString previousAccount;
    bool fromYearStart = true;
    void Clear()
    {
        balance = 0;
        previousAccount.clear();
    }
    // Fills the debit and credit balance of a record still holding 0 in both; an exact 0
    // writes 0.0001 into both so that the record counts as done.
    void Apply(const QString &account, double before, double debit, double credit, double &debitBalance,
               double &creditBalance);
};

class Tfokfeladlista : public TZForm
{
    Q_OBJECT
public:
    explicit Tfokfeladlista(QWidget *owner = nullptr);
    ~Tfokfeladlista() override;

    QTabWidget *pages = nullptr;
    QWidget *TabS_felt = nullptr, *TabS_list = nullptr, *TabS_szlao = nullptr;
    TZDateEdit *dattol = nullptr, *datig = nullptr;
    QLineEdit *foksztol = nullptr, *fokszig = nullptr, *osszegzes = nullptr, *bizszam_tol = nullptr,
              *bizszam_ig = nullptr, *iktat_tol = nullptr, *iktat_ig = nullptr;
    QComboBox *telep = nullptr, *main_brand = nullptr, *kts_tol = nullptr, *kts_ig = nullptr;
    TZRadioGroup *rgrp_tipus = nullptr, *rg_osszegzes = nullptr;
    QCheckBox *chb_nyito_data = nullptr, *CB_virtualisnyito = nullptr, *chb_nullas = nullptr, *CB_zarokkal = nullptr,
              *ChB_calcgyujto = nullptr, *Chb_nyito_oszlop = nullptr, *Chb_only_open = nullptr,
              *chb_storno = nullptr, *chb_szlaoszt = nullptr, *chk_jogcimenkent = nullptr, *chb_vonal = nullptr, *cb_hossz = nullptr,
              *chb_telep = nullptr, *chb_ugyfel = nullptr, *chb_rendeles = nullptr, *chb_soronkent = nullptr,
              *chb_bizszam = nullptr, *chb_bizonylatonkent = nullptr, *chb_iktat = nullptr, *chb_ellen = nullptr,
              *chb_csakertek = nullptr, *chb_havi = nullptr, *chb_csakhavi = nullptr, *chb_projekt = nullptr,
              *chb_ktg = nullptr, *chb_cikkcs = nullptr, *chb_fomarka = nullptr, *chb_modell = nullptr,
              *chb_partnercs = nullptr, *chb_deviza = nullptr;
    TZButton *OkBtn1 = nullptr, *BitBtn1 = nullptr, *CancelBtn1 = nullptr, *ZButton2 = nullptr, *ZButton5 = nullptr,
             *bt_kont = nullptr, *bt_tabl = nullptr, *BtnDateChoi = nullptr, *btnFoksztol = nullptr,
             *btnFokszig = nullptr, *ZButton3 = nullptr, *bt_feltetel = nullptr, *bt_feltment = nullptr,
             *Btn_groupopen = nullptr, *Btn_groupclose = nullptr;
    QLabel *LabelFilter = nullptr, *LabelDimenzio_main = nullptr, *LabelDimenzio_szlao = nullptr, *l_szlaoszt = nullptr;
    TZcxGridDBTableView *tvMaster = nullptr, *tvItems = nullptr, *tvClasses = nullptr;
    // "Főkönyvön belüli bontás:": the chart of the start year with the accounts' breakdowns.
    QTreeView *fokonyv_dim = nullptr;
    QLabel *l_bontas = nullptr;

    TZRpcClientDBQuery *QryKivonat() const { return m_master.get(); }
    TZRpcClientDBQuery *teteles() const { return m_items.get(); }
    TZRpcClientDBDataset *adat() const { return m_classes.get(); }
    // The master query's lines as the last listing composed them.
    const QStringList &MasterLines() const { return m_template; }
    TExtractOptions Options() const;

    // "Feltétel törlés" and opening: both account fields empty, the starting period, kind
    // "Főkönyvenként".
    void ResetCriteria();
    // "Lista"; false when the account range stopped it.
    bool List();
    // "Kontir" on the focused item.
    void OpenPosting();
    void PrintMaster();
    // "Táblázat": the items into a workbook; the file written, empty when none.
    QString ExportItems(const QString &file);
    // "Feltétel mentése" and "Feltétel betöltés"; the user's default set is applied when
    // the window first shows. The grid layouts of a set apply from the next listing on.
    void SaveCriteria();
    void LoadCriteria();
    void ApplyCriteria(Tsscload_frm &load);
    const TKMLoadedCriteria &LoadedCriteria() const { return m_criteria; }
    // "Minden csoportot kinyit" / "Minden csoportot bezár" of the item list: every group
    // of both grids opened or closed; the mark tells which was done last.
    void ExpandAll(bool open);
    bool DetailsExpanded() const { return m_detailsExpanded; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void StartDateRule();
    void KindChanged();
    void BuildFilterLabel();
    void FillItemBalances();
    void FillTree(const TExtractOptions &options);
    void TreeToList();
    void ListToTree();
    // The account classes' page from the server's totals.
    void FillClasses(const TExtractOptions &options);
    void FilterItems();
    void PickAccount(QLineEdit *field);

    std::unique_ptr<TZRpcClientDBQuery> m_master, m_items;
    // Upper bounds that hold a copy of their lower bound, not yet typed into.
    QSet<QLineEdit *> m_copiedUpper;
    std::unique_ptr<TZRpcClientDBDataset> m_classes;
    std::unique_ptr<TDataSource> m_masterSource, m_itemSource, m_classSource;
    QStringList m_template, m_itemTemplate;
    TRunningBalance m_running;
    bool m_virtualMade = false, m_virtualFlag = false, m_syncing = false, m_detailsExpanded = false;
    QStandardItemModel *m_tree = nullptr;
    QString m_upperBefore;
    std::unique_ptr<TZMemTable> m_layoutMaster, m_layoutItems;
    TKMLoadedCriteria m_criteria;
    bool m_defaultTried = false;
};

void ShowGeneralLedgerExtract(QWidget *owner = nullptr);
void RegisterGeneralLedgerExtract();
