#pragma once
// "ÁFA Lista": the VAT of a period listed for all sites or one, for the general VAT list or a
// declaration, in row or column layout, with the register of the finished lists of a year;
// and the VAT table window that shows one list with the columns the server returns.

#include "accounting/dialogs/kmsavedcriteria.h"
#include "controls/zform.h"

#include <QDate>
#include <QHash>
#include <QDialog>
#include <QVariant>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QTabWidget;
class TZButton;
class TZcxGrid;
class TZcxGridDBTableView;
class TZDataSource;
class TZMemTable;
class Tsscload_frm;
class TZDateEdit;
class TZRpcClientDBDataset;
class Tfrm_AFA_Lista_Kezd;

// "Kérem, állítsa be a megfelelő paramétereket !": the VAT close and the period close.
class TcloseForm : public QDialog
{
    Q_OBJECT
public:
    explicit TcloseForm(QWidget *owner = nullptr);
    QCheckBox *chkAfa = nullptr, *chkIdoszak = nullptr;
    TZButton *bbtnOK = nullptr, *bbtnVissza = nullptr;
};

// False on cancel; else the two choices.
bool ChooseCloseType(QWidget *owner, bool &vatClose, bool &periodClose);

class Tfrm_afatabl : public QDialog
{
    Q_OBJECT
public:
    explicit Tfrm_afatabl(Tfrm_AFA_Lista_Kezd *list, QWidget *owner = nullptr);
    ~Tfrm_afatabl() override;

    // Rebuilds the grid from the rows: 0 row layout (grouped by its first column), 1 column
    // layout.
    void frissit(int mode);
    TZRpcClientDBDataset *Result() const { return m_result.get(); }
    // The row's background (invalid: the grid's own): rows of another list are light blue.
    QColor RowColour(int row) const;
    // Widens the columns whose footer or group heading would be cut.
    void FitFootersAndGroupHeadings();
    QString PrintTitle() const { return m_printTitle; }
    void SetTitles(const QString &label, const QString &printTitle);

    // The declaration of the last list (0: the general list).
    void SetDeclaration(int head) { m_declaration = head; }
    // "ÁFA nyomtatvány": the return files of the accounting locality into the export folder.
    void PrintVatForms();
    // The export folder: chosen when empty; false when none is chosen or it does not exist.
    bool get_export_dir();
    // Writes the text as UTF-8 (no byte-order mark) into the export folder; false with the
    // error box when it cannot.
    bool WriteExportFile(const QString &name, const QString &text);
    void vat65();
    void vat60();
    void vatCS(const QString &country, int kind, const QString &prefix);
    // The Romanian download of the server's file into the export folder; the server copy is
    // removed even when no folder was given.
    void DownloadRomanian(const QString &name);
    void SaveExportSettings();

    QLabel *lcim = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    // "Kontir": the posting of the current row's document; false when there is no row.
    bool PostCurrentRow();
    void ShowInvoiceItems();
    TZRpcClientDBDataset *InvoiceItems() const { return m_items.get(); }

    QLineEdit *OutputFileDir = nullptr;
    QCheckBox *chkNotSite = nullptr, *chk_tet = nullptr, *chk_not_storno = nullptr;
    TZcxGrid *gridTet = nullptr;
    TZcxGridDBTableView *tvTet = nullptr;
    TZButton *btnKontir = nullptr;
    TZButton *btnVissza = nullptr, *btnOpen = nullptr, *btnClose = nullptr, *btnLista = nullptr,
             *btnFrissit = nullptr, *btnUjrasz = nullptr, *RB_vat65 = nullptr, *RB_m = nullptr,
             *btnFeltMent = nullptr;

private:
    void refresh();
    void recalcItems();
    void showMSheet();
    int m_declaration = 0;

    Tfrm_AFA_Lista_Kezd *m_list = nullptr;
    std::unique_ptr<TZRpcClientDBDataset> m_result, m_items;
    std::unique_ptr<TZDataSource> m_source, m_itemsSource;
    QString m_printTitle;
    bool m_colouring = false, m_loadingItems = false;
};

// The M-sheet of the return: the partners of the period in two grids.
class Tfrm_afatabl_m : public QDialog
{
    Q_OBJECT
public:
    Tfrm_afatabl_m(const QDate &from, const QDate &to, QWidget *owner = nullptr);
    ~Tfrm_afatabl_m() override;
    TZcxGridDBTableView *tv1 = nullptr, *tv2 = nullptr;
    TZButton *bbtnVissza = nullptr;

private:
    std::unique_ptr<TZRpcClientDBDataset> m_rows1, m_rows2;
    std::unique_ptr<TZDataSource> m_source1, m_source2;
};

class Tfrm_AFA_Lista_Kezd : public TZForm
{
    Q_OBJECT
public:
    explicit Tfrm_AFA_Lista_Kezd(QWidget *owner = nullptr);
    ~Tfrm_AFA_Lista_Kezd() override;

    // The proposal of a period after the end of the last list (null: none): the day after
    // it to the end of its month, or the previous calendar month when that day lies more
    // than 500 days before today.
    static void ProposePeriod(const QDate &lastEnd, const QDate &today, QDate &from, QDate &to);
    // The Romanian itemised list's type: "A" a year, "S" a half year, "L" a month, else "T".
    static QString RomanianListType(const QDate &from, const QDate &to);
    // The name sent for the EU and itemised lists: stem + year + month (no leading zeros).
    static QString ListFileName(const QString &stem, const QDate &day);
    void EuLists();
    // The proportioning analysis of the period (shown when its first set has rows); false
    // when there was nothing to show.
    bool show_proportioning_analysis();
    void ItemisedList();
    bool EuListRunning() const { return m_euRunning; }
    bool ItemisedListRunning() const { return m_itemisedRunning; }
    QString GeneratedFileName() const { return m_generatedName; }
    static QString Locality();

    void LoadRegister(int year);
    // The register of the year again and the last close date (never moving back).
    void pLastCloseDatum();
    // The last close date on both pages.
    void showLastClose();
    void Reopen();
    void DeleteList();
    // The row's background in the register (invalid: none).
    QColor RegisterColour(int row) const;
    void sync_list_mode();
    void ListClick();
    // One list of the window's settings; false when it was not produced.
    bool create_list(bool columnLayout);
    // The list's request to the server (as the table window refreshes it too).
    QVariant ListRequest(bool columnLayout) const;
    QString ListTitle() const { return m_listTitle; }

    QDate PeriodFrom() const;
    QDate PeriodTo() const;
    void SetPeriod(const QDate &from, const QDate &to);
    // The chosen declaration (0: the general list).
    int Declaration() const;
    QString Site() const;
    int SelectedListId() const { return m_selectedListId; }
    int MatchingListId() const { return m_matchingListId; }
    int CurrentListId() const { return m_currentListId; }
    QChar Mode() const { return m_mode; }
    QDate LastCloseDate() const { return m_lastClose; }
    TZRpcClientDBDataset *Register() const { return m_register.get(); }
    Tfrm_afatabl *Table() const { return m_table; }
    bool Refreshing() const { return m_refreshing; }
    void SetRefreshing(bool on) { m_refreshing = on; }

    QTabWidget *PageAfa = nullptr;
    QComboBox *telep = nullptr, *dbc_vattype = nullptr;
    QCheckBox *chkUnios = nullptr, *chkTetel = nullptr, *chkArany = nullptr, *chkKiegy = nullptr;
    QCheckBox *chkFizetendo = nullptr, *chkVissza = nullptr, *chk_vegleges = nullptr, *chkFix = nullptr,
              *chkOnrev = nullptr;
    QRadioButton *rbBizszam = nullptr, *rbIktat = nullptr, *rbDatum = nullptr, *chbmasolat = nullptr,
                 *chbonell = nullptr, *chbnewlist = nullptr, *rbOszlopos = nullptr, *rbSoros = nullptr;
    TZDateEdit *tmeDatumtol = nullptr, *tmeDatumig = nullptr, *LastCloseDatum = nullptr;
    TZButton *btnDateChoi = nullptr, *btnLista = nullptr, *btnKilepes = nullptr, *bt_kimaradt = nullptr,
             *b_visszany = nullptr, *bt_feltetel = nullptr,
             *b_torol = nullptr;
    QLineEdit *edervev = nullptr;
    // "Rész analitikák": its own period and site, and the VAT types of the year in two lists.
    TZDateEdit *tmeDatumtol_anal = nullptr, *tmeDatumig_anal = nullptr, *LastCloseDatum_anal = nullptr;
    TZButton *BtnDateChoi_anal = nullptr;
    QComboBox *Telep_withanalitika = nullptr;
    QListWidget *dbVatList = nullptr, *lb_kiv = nullptr;
    QCheckBox *chk_all = nullptr, *chk_toroltekis = nullptr;
    void LoadVatCodes(int year);
    static QString CheckedIds(const QListWidget *list);
    TZcxGrid *gridZarasok = nullptr;
    TZcxGridDBTableView *tvZarasok = nullptr;

    // Saved criteria: "Feltétel betöltés" here, "Feltétel mentése" in the VAT table with
    // its grid; the user's default set is applied when the window first shows. The grid
    // layout of a set applies to the VAT table from the next listing on.
    void SaveCriteria(TZcxGridDBTableView *tableView);
    void LoadCriteria();
    void ApplyCriteria(Tsscload_frm &load);
    TZMemTable *GridLayout() const { return m_gridLayout.get(); }
    const TKMLoadedCriteria &LoadedCriteria() const { return m_criteria; }
    // The settlement columns of the last "RO" reclaimable pass are shown.
    bool SettlementColumns() const { return m_settlementColumns; }
    // The name of a VAT type of the listed direction by its code; empty when unknown.
    QString VatTypeName(const QString &code) const { return m_typeNames.value(code.toUpper()); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void finalizeTickAvailability();
    void finalizeTicked();
    void declarationChanged();
    void layoutChanged();
    bool run_vat_list(bool columnLayout);
    bool compute_vat_totals();
    // Recomputes the period when the VAT type formulas changed; false while a computation runs.
    bool recalc_after_formula_change(bool changed);
    void finalize();
    QString callRegister(const char *method, const QVariant &doc);
    void registerRow(int &list, QDate &from, QDate &to, QString &status) const;
    void setFinalizeEnabled(bool on);
    // The country's set of that code ("RO.1", "RO.2") applied, when it exists.
    void applyCodedCriteria(const QString &code);
    // One call of accounting.get_vat of the pass (0 outside the "RO" passes) into the table.
    void loadList(bool columnLayout, int pass);

    std::unique_ptr<TZRpcClientDBDataset> m_register;
    std::unique_ptr<TZDataSource> m_registerSource;
    std::unique_ptr<TZMemTable> m_gridLayout;
    TKMLoadedCriteria m_criteria;
    bool m_defaultTried = false;
    Tfrm_afatabl *m_table = nullptr;
    QChar m_mode = u' ';
    int m_selectedListId = 0, m_matchingListId = 0, m_currentListId = 0, m_currentMainListId = 0;
    int m_revision = 0;
    bool m_totalsComputed = false, m_refreshing = false, m_syncing = false, m_failed = false, m_listed = false;
    bool m_settlementColumns = false;
    QHash<QString, QString> m_typeNames;
    QDate m_lastClose;
    QString m_listTitle;
    // Null until a declaration is chosen, 0 for the general list taken from the register.
    QVariant m_declarationKey;
    bool m_euRunning = false, m_itemisedRunning = false;
    QString m_generatedName;
    // The list and its revisions of the run.
    QStringList m_revisionIds;
};

// Opens a new VAT list window (the rights are the menu's).
Tfrm_AFA_Lista_Kezd *ShowVatListWindow(QWidget *owner = nullptr);
