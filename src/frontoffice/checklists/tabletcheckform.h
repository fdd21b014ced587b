#pragma once
// The tablet health check window: the vehicle and customer data, the initial request, the
// checklist's steps walked six items at a time, the tyres, body and authorisation pages,
// the repair proposals with the customer's decision on each and the projected invoice
// value of the agreed ones.

#include "frontoffice/checklists/tabletopen.h"
#include "frontoffice/core/tabletcheck.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QVariantMap>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;
struct TTabletOutput;

class TChecklist_tablet_ford_frm : public QDialog
{
    Q_OBJECT
public:
    explicit TChecklist_tablet_ford_frm(TTabletOpening &opening, QWidget *owner = nullptr);

    // Loads the copy's header, steps, items and proposals and shows page 1.
    void LoadChecklistDatas();
    void NextStep();
    void LastStep();
    // The item of a slot (1 to 6 the item rows, 7 to 11 the tyres and body items) tapped.
    void EditCheckItem(int slot);
    // The decision picture chosen in a job's status cell: 0 agreed, 1 rejected, 2
    // deferred, 3 after tender.
    void ChangeJobDecision(int row, int picture);
    // The parts and hours of a job's service-menu code (none without a code).
    void LoadFCJDatas(int row);
    // A number of the steps picture tapped: 1 the first page, 2 to 8 their step's items.
    void JumpToStepNumber(int number);
    // Whether a number of the steps picture stands marked for the current page and step.
    bool StepNumberMarked(int number) const;
    qiro::frontoffice::TTabletHeaderSave HeaderSave() const;
    // False (with its message, on page 1) while the mileage is 0.
    bool CheckMileage();
    // Print and preview (told apart by the sender), and the report to central reporting.
    void btn_printClick();
    void btn_crClick();

    int Page() const { return m_walk.page; }

    QStackedWidget *pc_pages = nullptr;
    QPushButton *b_next = nullptr, *b_last = nullptr, *b_close = nullptr;
    QLabel *l_step = nullptr, *l_value = nullptr, *l_customer = nullptr, *l_vehicle = nullptr;
    QLineEdit *e_km = nullptr;
    QList<QPushButton *> rowButtons; // the six item rows
    QPushButton *b_tyres_item = nullptr, *b_body_item = nullptr;
    QTableWidget *tv_jobs = nullptr;
    QLabel *l_legend = nullptr;
    QTableWidget *tv_parts = nullptr; // the parts of the job tapped in the list
    QLabel *l_hours = nullptr;
    QList<QPushButton *> stepNumbers; // the eight numbers of the steps picture
    QPushButton *btn_print = nullptr, *btn_pdf = nullptr, *btn_cr = nullptr; // on the authorisation page

protected:
    void done(int result) override;

private:
    QList<int> stepItemCounts() const;
    QList<QVariantMap> stepItems() const;
    void arrangePage();
    void showStepIndicator();
    void fillItemRows();
    void fillJobs();
    void reloadJobs();
    void updateInvoiceValue();
    QString stateText(const QVariantMap &item) const;
    QVariantMap *allItem(int checklistItemId);
    TTabletOutput output();

    TTabletOpening &m_opening;
    qiro::frontoffice::TTabletWalk m_walk;
    QVariantMap m_header;
    QList<QVariantMap> m_steps, m_allItems, m_jobs;
    int m_slots[12] = {};
    // The per-user settings the window was opened with, written back when it closes.
    bool m_leftHidden = false, m_bottomHidden = false, m_frameHidden = false, m_radioVisible = false;
    bool m_filling = false;
};

// Opens the check of a repair order under the caption of the button that opened it; after
// the window has closed its header is saved and the locks it took are released.
void ShowTabletCheck(int workOrderId, const QString &caption, bool lockHeldByCaller);
