#pragma once
// "%s napló": the change log of the used-vehicle cards, one row per saved state of a
// card, read-only. The user picks the columns from a fixed catalogue, filters by order
// number, by the user who saved and by the date, merges equal neighbouring cells, keeps
// the filters and layout as named sets, and prints or exports the rows. Opened from a
// card, the log keeps to that card.

#include "controls/zform.h"

#include <QStringList>

#include <memory>

class QCheckBox;
class QLabel;
class QListWidget;
class Tsscload_frm;
class TDataSource;
class TZButton;
class TZComboEdit;
class TZDateEdit;
class TZDualListDialog;
class TZMemTable;
class TZcxGrid;
class TZcxGridDBTableView;

class TfmrUcarHistory : public TZForm
{
    Q_OBJECT
public:
    explicit TfmrUcarHistory(QWidget *owner = nullptr);
    ~TfmrUcarHistory() override;

    static constexpr int FormId = 127;

    QLabel *lbOwnOrderNumber = nullptr, *lbUser = nullptr, *lbDate = nullptr;
    TZComboEdit *cmbeOwnOrderNumber = nullptr, *cmbeUser = nullptr;
    TZDateEdit *deDateFrom = nullptr, *deDateTo = nullptr;
    QCheckBox *chkCellMerging = nullptr;
    QListWidget *lboxFields = nullptr;
    TZDualListDialog *dlistdiagFields = nullptr;
    TZButton *btnSearch = nullptr, *btnDefineFields = nullptr, *b_sscsave = nullptr, *btn_feltetelek = nullptr,
             *b_criteria_delete = nullptr, *btnDate = nullptr, *btnPrint = nullptr, *btnExport = nullptr,
             *btnClose = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tvSearch = nullptr;
    std::unique_ptr<TZMemTable> mdSearch;
    std::unique_ptr<TDataSource> dsSearch;

    // The opened card's key, kept with the order-number filter.
    QString CardKey;
    int DatePreset = -1;
    QString CriteriaText;

    QStringList ChosenFields() const;
    void SetChosenFields(const QStringList &captions);
    void reset_fields();
    void build_columns();
    void load_criteria(Tsscload_frm *form);
    // "Keres": false when refused or nothing found.
    bool search();
    void btnDefineFieldsClick();
    void b_sscsaveClick();
    void btn_feltetelekClick();
    void b_criteria_deleteClick();
    void chkCellMergingClick();
    void btnDateClick();
    // The filters' order-number field, read-only while it holds the opened card.
    void SetCard(const QString &cardKey, const QString &ownOrderNumber);

private:
    void closeRows();
};

// The change log of the card (key and order number) over the card window.
void ShowUcarHistory(QWidget *cardWindow, const QString &basicDataId, const QString &ownOrderNumber);
