#pragma once
// The BOX composition: one BOX's own fields (operation, constant, limits, absolute
// value, last year, whether it takes part in the ledger comparison), its data rows with
// the current series values, and the formula the server derives from them. Rows are
// added, changed, deleted and copied from another BOX; the caller learns whether
// anything changed.

#include "controls/zform.h"
#include "shell/gridlayouts.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTableWidget;
class TZButton;

class Tbm98af_form : public TZForm
{
    Q_OBJECT
public:
    Tbm98af_form(const QString &labelId, const QString &reportId, QWidget *parent = nullptr);

    QLineEdit *edBoxAzonosito = nullptr, *edKonstans = nullptr;
    QButtonGroup *grpMuvelet = nullptr, *grpEredmeny = nullptr;
    QCheckBox *cbAbszolut = nullptr, *cbNotChk = nullptr, *cbElmultEv = nullptr;
    QTableWidget *grid = nullptr;
    QPlainTextEdit *memoKeplet = nullptr;
    QLabel *keyPanel = nullptr;
    TZButton *btnUj = nullptr, *btnModosit = nullptr, *btnTorol = nullptr, *btnMasol = nullptr,
             *btnMegfelel = nullptr, *btnMegsem = nullptr;

    bool Changed() const { return m_changed; }
    // Reloads the rows, the formula and the header.
    void frissits();
    // The data row id of the current grid row; empty for none.
    QString CurrentRowId() const;
    // The grid's layout of this user, applied whenever the rows are read.
    TTableLayoutRows m_layout;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void newRow();
    void changeRow();
    void deleteRow();
    void copyRows();
    void megfelel();

    QString m_label, m_report;
    bool m_changed = false;
    // The header as stored.
    QString m_boxId, m_constant, m_notChk, m_operation, m_limit, m_excelId;
    bool m_abs = false, m_lastYear = false;
};

// Shows the composition of the BOX modally; true when anything was changed.
bool ShowBoxComposition(const QString &labelId, const QString &reportId);
