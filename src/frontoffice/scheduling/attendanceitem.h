#pragma once
// The attendance entry dialog ("Jelenléti ív tétel adatai"): one entry over a period for
// one or several workers at once, or, for a new entry, a day template applied to every
// day of the period. Opened by the attendance sheet, the planning board, the attendance
// list and the barcode terminal through TFrontOfficeServices::EditAttendanceRegisterItem.

#include "controls/zform.h"

#include <QSet>
#include <QString>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QTabWidget;
class QTimeEdit;
class TZButton;
struct TAttendanceItemEdit;

class Tschedule_attendance_register_item_frm : public TZForm
{
    Q_OBJECT
public:
    Tschedule_attendance_register_item_frm(TAttendanceItemEdit &request, QWidget *owner = nullptr);

    QListWidget *clb_workers = nullptr;
    QTabWidget *pc_main = nullptr;
    QWidget *ts_one = nullptr, *ts_template = nullptr, *pnl_edit = nullptr;
    QLineEdit *ebx_description = nullptr;
    QComboBox *cb_type = nullptr, *cb_template = nullptr;
    QDateEdit *de_from = nullptr, *de_to = nullptr;
    QTimeEdit *te_from = nullptr, *te_to = nullptr;
    QCheckBox *chk_continuously = nullptr, *chk_not_weekend = nullptr;
    QPlainTextEdit *memo = nullptr;
    TZButton *btn_templates = nullptr, *b_ok = nullptr, *b_cancel = nullptr;

    // The check boxes of a period of one day or more shown, else hidden ("Continuously"
    // unchecked).
    void PeriodChanged();
    // "&Rendben": the checks and the writes of the shown page; false keeps the dialog open.
    bool b_okClick();
    // The ids of the checked workers, in list order.
    QList<int> CheckedWorkers() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void typeChanged();
    void loadTemplates(int selectId);
    void btn_templatesClick();
    bool storeEntries();
    bool storeTemplateDays();

    TAttendanceItemEdit &m_request;
    QString m_typeText;
    QSet<int> m_written;
    int m_page = 0;
    bool m_switching = false;
};

// Mode 0 inserts, 1 modifies (the entry locked meanwhile), 2 shows; true when saved with
// OK in modes 0 and 1, the entry id given back.
bool EditAttendanceRegisterItem(TAttendanceItemEdit &request);
