/*
 * Holds the partner box, the row reading and the window layout used by the reminder windows. The
 * row helpers build on each other: the focused row gives a record position, and the position gives
 * a column's value, with -1 and null passed along when there is no row.
 */
#include "finance/letters/reminderwidgets.h"

#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "masterdata/register/masterregister.h"
#include "partners/customerselect.h"
#include "rpc/rpcdataset.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

int ReminderLanguage()
{
    return qiro::masterdata::RegisterLanguageId();
}

int ReminderFocusedRow(TZcxGridDBTableView *view, TZRpcClientDBQuery *rows)
{
    if (!rows->Active() || rows->IsEmpty())
        return -1;
    const int row = view->FocusedRowIndex();
    // The row's index in the view is translated into the record's position in the query, the
    // number ValueAt takes.
    return row >= 0 ? view->RowPosition(row) : -1;
}

QVariant ReminderRowValue(TZRpcClientDBQuery *rows, int position, const char *field)
{
    // The -1 of ReminderFocusedRow ends here as a null value, so a caller that applies toInt reads
    // 0.
    if (!rows->Active() || position < 0 || position >= rows->RecordCount())
        return QVariant();
    const TField *f = rows->FindField(QLatin1String(field));
    return f ? rows->ValueAt(position, f) : QVariant();
}

QVariant ReminderCurrentValue(TZcxGridDBTableView *view, TZRpcClientDBQuery *rows, const char *field)
{
    return ReminderRowValue(rows, ReminderFocusedRow(view, rows), field);
}

void MakeReminderPartnerBox(QWidget *owner, TZComboEdit *&edit, QPlainTextEdit *&memo, int &customerId,
                            const std::function<void()> &cleared)
{
    edit = new TZComboEdit(owner);
    edit->setObjectName(QStringLiteral("CE_partner"));
    memo = new QPlainTextEdit(owner);
    memo->setObjectName(QStringLiteral("Memo1"));
    memo->setReadOnly(true);
    memo->setMaximumHeight(48);
    QObject::connect(edit, &TZCustomComboEdit::OnButtonClick, owner, [edit, memo, &customerId] {
        // The chooser works on a copy, so customerId keeps the earlier partner unless a choice
        // succeeds with an id above 0. The handler holds customerId by reference, so the variable
        // must outlive the box.
        int id = customerId;
        if (ChooseCustomer(id, edit, memo, nullptr, false, false) && id > 0)
            customerId = id;
    });
    // textEdited comes from the user's typing and not from setText, so a name written by the
    // program does not reset the id.
    QObject::connect(edit, &QLineEdit::textEdited, owner, [memo, &customerId, cleared] {
        customerId = 0;
        memo->clear();
        if (cleared)
            cleared();
    });
}

void LayOutReminderWindow(QWidget *owner, QGridLayout *criteria, QWidget *upper, QWidget *lower,
                          const QList<QPushButton *> &buttons, QPushButton *exit)
{
    auto *split = new QSplitter(Qt::Vertical, owner);
    split->addWidget(upper);
    split->addWidget(lower);
    auto *row = new QHBoxLayout;
    // A command's caption is never cut: the row keeps each button's full width.
    for (QPushButton *b : buttons) {
        b->setMinimumWidth(b->sizeHint().width());
        row->addWidget(b);
    }
    row->addStretch();
    row->addWidget(exit);
    auto *layout = new QVBoxLayout(owner);
    layout->addLayout(criteria);
    layout->addWidget(split, 1);
    layout->addLayout(row);
}
