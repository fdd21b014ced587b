#pragma once
// Working shifts ("Műszakok"): the register of the named working days (code, start, end,
// lunch break) with its edit dialog, kept through the server's WorkingShiftInterface.

#include "controls/zform.h"

#include <QTime>

#include <memory>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QTimeEdit;
class TDataSource;
class TZButton;
class TZcxGrid;
class TZcxGridDBTableView;
class TZRpcClientDBDataset;

struct TWorkingShift
{
    int id = 0;
    QString description, memo, code;
    QTime start, end, lunchStart, lunchEnd;
    bool deleted = false;
};

// A time of a shift as the interface takes it: "yyyy.mm.dd. hh:nn" of the time value (the
// day of a bare time is 1899.12.30.); empty for none.
QString WorkingShiftTimeText(const QTime &time);

class Tworking_shift_insupd_frm : public TZForm
{
    Q_OBJECT
public:
    Tworking_shift_insupd_frm(int mode, const TWorkingShift &value, QWidget *owner = nullptr);

    QWidget *pnl_edit = nullptr;
    QLineEdit *e_description = nullptr, *e_code = nullptr;
    QPlainTextEdit *m_memo = nullptr;
    QTimeEdit *te_start = nullptr, *te_end = nullptr, *te_lunch_start = nullptr, *te_lunch_end = nullptr;
    QCheckBox *chk_deleted = nullptr;
    TZButton *b_ok = nullptr, *b_cancel = nullptr;

    TWorkingShift Value() const;
    // The checks in order, the duplicate check and the write; false keeps the dialog open.
    bool b_okClick();

private:
    int m_mode;
    TWorkingShift m_value;
};

// Mode 0 inserts, 1 modifies, 2 shows; true when stored, with the id.
bool EditWorkingShift(int mode, TWorkingShift &value, QWidget *owner = nullptr);
// Writes the shift as it stands; its id.
int WriteWorkingShift(const TWorkingShift &value);

class Tworking_shift_frm : public TZForm
{
    Q_OBJECT
public:
    Tworking_shift_frm(bool allowNew, bool allowModify, bool browseOnly, QWidget *owner = nullptr);
    ~Tworking_shift_frm() override;

    QCheckBox *chk_deleted = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZButton *b_new = nullptr, *b_mod = nullptr, *b_del = nullptr, *b_log = nullptr, *b_list = nullptr,
             *b_choose = nullptr, *b_close = nullptr;

    TZRpcClientDBDataset *List() const { return m_list.get(); }
    // Reads the shifts again and focuses the id, else the description's first match.
    void Reload(int id, const QString &description = QString());
    TWorkingShift Current() const;
    void b_newClick();
    void b_modClick();
    void b_delClick();
    void UpdateButtons();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<TZRpcClientDBDataset> m_list;
    std::unique_ptr<TDataSource> m_source;
    bool m_allowNew, m_allowModify, m_browseOnly;
};

// The register; with browseOnly clear it chooses: true on "&Kiválaszt" with the id and
// description.
bool ShowWorkingShiftsRegister(int &id, QString &description, bool allowNew, bool allowModify, bool browseOnly,
                               QWidget *owner = nullptr);
// The main menu's entry: new and modify as the right allows, no choosing.
void ShowWorkingShifts(QWidget *owner);
