#pragma once
// Imported-invoice prefixes (`Timp_invtype_prefix_frm`, "Importált számlák prefixei"):
// invoices taken over from outside are registered under an incoming invoice prefix
// chosen by their invoice type and, optionally, their brand. The window edits the
// whole mapping in a grid; "Mentés" replaces the stored mapping with the grid's rows.

#include "controls/zform.h"

#include <QList>
#include <QVariantMap>

class QPushButton;
class QTableWidget;
class TZRpcClientDBSession;

class Timp_invtype_prefix_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Timp_invtype_prefix_frm(QWidget *owner = nullptr);

    QTableWidget *grid = nullptr;
    QPushButton *b_close = nullptr, *cus_save = nullptr, *b_new = nullptr, *b_del_rec = nullptr;

    // The choices of the columns: id and text.
    QList<QPair<int, QString>> m_inv_type, m_prefix, m_brand;

    void LoadImpInvTypes();
    void LoadImpPrefixes();
    // Fills the grid with the stored mapping.
    void re_fresh();
    void b_newClick();
    void b_del_recClick();
    // Replaces the stored mapping with the grid's complete rows; closes the window.
    void cus_saveClick();

protected:
    // Enter in a cell moves to the next one; a focused cell makes its row the current one,
    // and a focused cell of the new-row line starts a row.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void addRow(int invType, int prefix, int brand);
    // The empty line below the rows ("*"); focusing it starts a row and adds the next line.
    void appendNewRowLine();
    void startRow(int row);
    bool isNewRowLine(int row) const;
    int cellId(int row, int column) const;
    TZRpcClientDBSession *m_session = nullptr;
};
