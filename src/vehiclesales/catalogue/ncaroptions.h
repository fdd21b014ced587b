#pragma once
// "Új jármű típusválaszték karbantartás": the new-vehicle type catalogue of a make. Its type
// search finds the types by make, model, model year, equipment level, design, engine type,
// gearbox, drive, type code and orderability and lists them with the columns the user
// chooses; the list is printed or exported, the criteria with the columns and the layout are
// saved as named sets, a type that is not orderable is deleted under its record lock, and a
// type's orderability is switched.

#include "controls/zform.h"

#include <QString>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class TDataSource;
class TZComboEdit;
class TZDBLookupComboBox;
class TZDualListDialog;
class TZMemTable;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;
class Tsscload_frm;

class TfrmNcarOptions : public TZForm
{
    Q_OBJECT
public:
    explicit TfrmNcarOptions(QWidget *owner = nullptr);
    ~TfrmNcarOptions() override;

    bool EditMode = false;
    // A search is due: set by the search button, a deletion and the orderability switch.
    bool SearchNeeded = false;
    QString CriteriaText;

    QTabWidget *pcMain;
    QWidget *tsSearch;
    // The criteria.
    QWidget *pCriteria;
    TZDBLookupComboBox *dbc_brand;
    TZComboEdit *SModel, *sModelYear, *SType, *SDesign, *SMotorType, *SGear, *SDrive;
    QLineEdit *eTypeCodeSearch;
    QLabel *lbBrand, *lbGear, *lbDrive, *lbTypeCode;
    QCheckBox *cbOrderable, *cbNotOrderable;
    QListWidget *lboxFields;
    TZDualListDialog *dlistdiagFields;
    QPushButton *btnDefineFields, *btnSearch, *btnClearCriteria, *btnSaveCriteria, *btnLoadCriteria;
    // The result.
    TZcxGridDBTableView *tvSearch;
    TZMemTable *mdSearch;
    TDataSource *dsSearch;
    QPushButton *btnDelete, *btnOrderable, *btnPrint, *btnExport, *btnExit;

    // The creation steps that need the session: the makes, the session's make, the fields
    // the system parameters show and the user's default criteria.
    void Prepare(bool editMode);
    QStringList ChosenFields() const;
    void FillFieldLists();
    void BuildGridColumns();
    // Runs the search when the window is visible and a search is due.
    void RunSearch();
    void btnSearchClick();
    void btnDefineFieldsClick();
    void btnClearCriteriaClick();
    void btnSaveCriteriaClick();
    void btnLoadCriteriaClick();
    void LoadDefaultCriteria();
    void ApplySavedCriteria(Tsscload_frm *load);
    void btnDeleteClick();
    void btnOrderableClick();
    void ClearResult();
    void UpdateButtons();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildCriteria();
    void chooseCriterion(TZComboEdit *edit, bool always);
    QVariant rowValue(const char *field) const;
    std::unique_ptr<TZRpcClientDBQuery> m_query;
    std::unique_ptr<TZMemTable> m_brands;
    std::unique_ptr<TDataSource> m_brandSource;
    bool m_loading = false;
};

// The catalogue window of the session's make, modally; with edit mode the user needs the
// catalogue maintenance right.
void ShowNcarTypeCatalogue(QWidget *owner, bool editMode);
