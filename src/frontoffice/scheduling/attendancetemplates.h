#pragma once
// The templates of an attendance day ("Jelenléti ív rögzítő sablonok"): up to three
// consecutive slots, each with an attendance entry type, kept with a name per language;
// the register lists, creates, changes and deletes them and serves as their chooser.

#include "controls/zform.h"

#include <QTime>

class QComboBox;
class QLineEdit;
class QTableWidget;
class QTimeEdit;
class TZButton;

// One template as the edit dialog takes and gives it (a slot without a type is unused).
struct TAttendanceTemplate
{
    int id = 0;
    QString description;
    QTime start[3], end[3];
    int type[3] = {0, 0, 0};
};

// The slot rule: each slot's start is not after its end, and a slot with a type starts
// no earlier than the slot before it ends.
bool AttendanceTemplateSlotsValid(const TAttendanceTemplate &value);

class Tattandance_types_insupd_frm : public TZForm
{
    Q_OBJECT
public:
    Tattandance_types_insupd_frm(int mode, const TAttendanceTemplate &value, QWidget *owner = nullptr);

    QLineEdit *e_description = nullptr;
    QTimeEdit *te_start[3] = {}, *te_end[3] = {};
    QComboBox *cb_type[3] = {};
    TZButton *b_ok = nullptr, *b_cancel = nullptr;

    TAttendanceTemplate Value() const;
    // The checks, then the insert or update; false keeps the dialog open.
    bool b_okClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int m_mode;
    int m_id;
};

class Tattandance_types_frm : public TZForm
{
    Q_OBJECT
public:
    Tattandance_types_frm(bool editable, QWidget *owner = nullptr);

    QTableWidget *g_list = nullptr;
    TZButton *b_new = nullptr, *b_mod = nullptr, *b_del = nullptr, *b_choose = nullptr, *b_close = nullptr;

    // Reads the templates again and returns to the template of the id (else the row).
    void Reload(int id, int row = 0);
    int CurrentId() const;
    void b_newClick();
    void b_modClick();
    void b_delClick();
    // Enter and a double click: choose.
    void ChooseCurrent();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TAttendanceTemplate rowValue(int row) const;
    void updateButtons();

    bool m_editable;
    QList<TAttendanceTemplate> m_rows;
};

// Mode 0 inserts, 1 modifies, 2 shows (OK disabled); true when stored, with the id.
bool EditAttendanceTemplate(int mode, TAttendanceTemplate &value, QWidget *owner = nullptr);
// The register with its choose button; the focused template's id when it closed with
// "&Kiválaszt", else the given id (also without a right to see it).
int ShowAttendanceTemplates(QWidget *owner, int templateId, bool editable = true);
