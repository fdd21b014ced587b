/*
 * Lists the rows of a query the caller has already opened in a modal grid and returns the one the
 * user confirms as a map from column name to value. PickOrderRow hands the data set to SetRows,
 * runs the dialog and reads CurrentRow after an accept. The form keeps a plain pointer to the data
 * set, so the caller's query must stay open until the dialog is done.
 */
#include "parts/supply/supordsearch.h"

#include "base/langtext.h"
#include "controls/zgrid.h"
#include "invoicing/invoicingwidgets.h"
#include "rpc/dataset.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <tuple>

namespace inv = qiro::invoicing;

TSupordserach_frm::TSupordserach_frm(QWidget *owner) : TZForm(owner), m_source(std::make_unique<TDataSource>())
{
    SetName(QStringLiteral("Supordserach_frm"));
    setWindowTitle(GetLangText(1003473, QStringLiteral("Order data")));
    cxGrid1 = new TZcxGridDBTableView(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (const auto &[field, id, caption] :
         {std::tuple{"SORDNUM", 1003010, "Order number"}, std::tuple{"ORDER_DATE", 1003142, "Date"},
          std::tuple{"RESERVED", 1003161, "Mennyiség"}}) {
        TZcxGridDBColumn *column = cxGrid1->CreateColumn();
        column->SetFieldName(QString::fromLatin1(field));
        column->SetCaption(GetLangText(id, QString::fromUtf8(caption)));
    }
    cxGrid1->SetDataSource(m_source.get());
    bOk = inv::NewButton(this, "bOk", 1000035, "Ok");
    b_cancel = inv::NewButton(this, "b_cancel", 1000036, "Cancel");
    bOk->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bOk);
    buttons->addWidget(b_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(cxGrid1, 1);
    layout->addLayout(buttons);
    resize(520, 300);
    // With no row in focus Ok does nothing and the dialog stays open, so accepting through it
    // implies a row.
    connect(bOk, &QPushButton::clicked, this, [this] {
        if (!CurrentRow().isEmpty())
            accept();
    });
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cxGrid1, &QAbstractItemView::doubleClicked, bOk, &QPushButton::click);
}

TSupordserach_frm::~TSupordserach_frm() = default;

void TSupordserach_frm::SetRows(TDataSet *rows)
{
    m_rows = rows;
    m_source->SetDataSet(rows);
    if (rows && rows->RecordCount() > 0)
        cxGrid1->SetFocusedRowIndex(0);
}

QVariantMap TSupordserach_frm::CurrentRow() const
{
    QVariantMap out;
    const int row = cxGrid1->FocusedRowIndex();
    if (!m_rows || row < 0)
        return out;
    // Grid rows and data set records are numbered separately: RowPosition translates, and the
    // result is checked against the record count before a value is read.
    const int position = cxGrid1->RowPosition(row);
    if (position < 0 || position >= m_rows->RecordCount())
        return out;
    for (int f = 0; f < m_rows->FieldCount(); ++f) {
        const TField *field = m_rows->Fields(f);
        out.insert(field->FieldName().toUpper(), m_rows->ValueAt(position, field));
    }
    return out;
}

bool PickOrderRow(QWidget *owner, TDataSet *rows, QVariantMap &chosen)
{
    // An empty list shows no dialog and returns false, as a cancel does; chosen keeps its old
    // content in both cases.
    if (!rows || rows->RecordCount() == 0)
        return false;
    TSupordserach_frm form(owner);
    form.SetRows(rows);
    if (form.exec() != QDialog::Accepted)
        return false;
    chosen = form.CurrentRow();
    return !chosen.isEmpty();
}
