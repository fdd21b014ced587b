#pragma once
// A repair order's checklist at the desk: the adviser picks a checklist, has the server
// make the order's own copy of it, ticks the items and adds remarks, notes what was
// left with the vehicle and other suggestions, saves and prints one page. The window's
// item table is the only copy of the edits until they are saved.

#include "controls/zform.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <memory>

class QComboBox;
class QTableWidget;
class TZButton;
class TZMemo;
struct TWorkOrderChecklist;

namespace qiro::report {
class TZBandReport;
}

class TWKF_Checklist_frm : public TZForm
{
    Q_OBJECT
public:
    TWKF_Checklist_frm(const TWorkOrderChecklist &args, QWidget *owner = nullptr);
    ~TWKF_Checklist_frm() override;

    // A row of the item table.
    struct TItemRow
    {
        int id = 0;
        int checklistItemId = 0;
        int position = 0;
        bool header = false;
        QString name;
        QString checked; // "y" OK, "n" not (an item's null reads as "n"); empty for a header
        QString text;
    };
    // The name as the grid shows it: a header's as it is, an item's after five blanks.
    static QString GridName(const TItemRow &row);
    // The remark as printed: " OK " and the remark for an item ticked OK, " " and the
    // remark otherwise; empty for a header.
    static QString PrintText(const TItemRow &row);

    QComboBox *lcb_chceklist = nullptr;
    TZButton *b_generate = nullptr;
    TZButton *b_all_ok = nullptr;
    TZButton *b_delete = nullptr;
    TZMemo *m_attachments = nullptr;
    TZMemo *m_other_memo = nullptr;
    QTableWidget *grid = nullptr;
    TZButton *b_save = nullptr;
    TZButton *b_close = nullptr;
    TZButton *b_print = nullptr;
    TZButton *b_tablet = nullptr;

    const QList<TItemRow> &Items() const { return m_items; }
    int WkfChecklistId() const { return m_wkfChecklistId; }
    bool Generated() const { return m_wkfChecklistId > 0; }

    void LoadChecklist();
    void ShowNotGenerated();
    void ShowGenerated();
    // Writes the memos and every row; false (the error shown) when a write failed.
    bool SaveChecklist();
    void b_generateClick();
    void b_all_okClick();
    void b_saveClick();
    void b_printClick();
    void b_tabletClick();
    void b_deleteClick();
    // The one-page print of the loaded instance.
    std::unique_ptr<qiro::report::TZBandReport> BuildPrintReport() const;

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void fillGrid();
    void gridChanged(int row, int column);
    int chosenChecklistId() const;

    int m_wkfId = 0;
    bool m_editable = false;
    QString m_plate, m_vin, m_carType, m_mileage, m_workOrderNumber, m_advisor;
    bool m_opening = true;
    bool m_filling = false;
    int m_wkfChecklistId = 0;
    QString m_createDate;
    QList<TItemRow> m_items;
};

class TZKioskBtn;
class QLabel;

// The touch choice among a repair order's checklists: rows with DESCRIPTION, HAS_VALUES
// ("y" filled, "n" not, "x" not applicable, shown greyed) and FILLED_ITEM_RATE.
class TWKF_Checklist_choose_frm : public TZForm
{
    Q_OBJECT
public:
    TWKF_Checklist_choose_frm(const QList<QVariantMap> &rows, int current, QWidget *owner = nullptr);

    QTableWidget *grid = nullptr;
    QLabel *lbl_footer = nullptr;
    TZKioskBtn *b_cancel = nullptr;
    TZKioskBtn *b_choose = nullptr;
    int CurrentRow() const;

protected:
    void showEvent(QShowEvent *e) override;
};

// Offers the checklists positioned on the default one (DEF "y"); the chosen row's ID,
// 0 when cancelled.
int ChooseWorkOrderChecklist(QWidget *owner, const QList<QVariantMap> &rows);

// The window for a repair order, modally over the active window.
void ShowWorkOrderChecklist(const TWorkOrderChecklist &args);
