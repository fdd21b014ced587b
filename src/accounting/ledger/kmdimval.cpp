/*
 * Offers the values of one analysis dimension in a modal grid and copies the chosen row into the
 * caller's record; a one-line input dialog also serves the switch of the working year.
 * KMSelectDimensionValue sets the order of calls: build the statement, OpenValues, Position, exec,
 * then FocusedField. The choice is read from the query's cursor, so the query has to stay open
 * until the fields are copied. KMGlobals().workingYear is shared state: the year switch writes it
 * and the picker's statement is built with it.
 */
#include "accounting/ledger/kmdimval.h"

#include "accounting/data/kmdatamodule.h"
#include "accounting/reports/repwidgets.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace qiro::masterdata;

TKMDimValForm::TKMDimValForm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("KMDimValForm"));
    TKMDataModule *km = TKMDataModule::Ensure();
    // The query gets no statement here and a null session when there is no data module; OpenValues
    // supplies the statement.
    m_query = KMMakeQuery(km ? km->Session() : nullptr, {});
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_query.get());
    grid = new TZcxGrid(this);
    // A dimension's first column is the value's code (a partner's id, an account's number),
    // its second the value's name, as the query window's value lists read them.
    tv = CreateRegisterView(grid,
                            {{QStringLiteral("O1"), 1000055, QStringLiteral("Kód"), false, false, true, 120},
                             {QStringLiteral("O2"), 1000390, QStringLiteral("Megnevezés"), false, false, true, 340}},
                            m_source.get());
    btnOk = NamedButton<TZButton>(this, "btnOk", -102, "&Rendben");
    btnOk->setDefault(true);
    btnCancel = NamedButton<TZButton>(this, "btnCancel", -103, "&Mégsem");
    // The two buttons keep their places at the right edge.
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
    connect(btnOk, &QAbstractButton::clicked, this, &QDialog::accept);
    connect(tv, &QAbstractItemView::doubleClicked, this, &QDialog::accept);
    connect(btnCancel, &QAbstractButton::clicked, this, &QDialog::reject);
    resize(520, 420);
}

TKMDimValForm::~TKMDimValForm()
{
    // The query and the source are members and die before the base class deletes the child grid,
    // so the view must let go of the source first.
    tv->SetDataSource(nullptr);
}

bool TKMDimValForm::OpenValues(const QString &sql)
{
    m_query->Close();
    m_query->SetSql({sql});
    m_query->Open();
    // An empty result is closed again, so Position then does nothing and FocusedField gives an
    // empty text.
    if (m_query->IsEmpty()) {
        m_query->Close();
        return false;
    }
    tv->SetFocusedRowIndex(0);
    return true;
}

void TKMDimValForm::Position(const QString &valueId)
{
    if (valueId.isEmpty() || !m_query->Active())
        return;
    const TField *id = m_query->FindField(QStringLiteral("ID"));
    // Walks the rows in the view's order and asks for the data set position of each; a negative
    // position is skipped. The comparison is by prefix, so "12" stops at "1205" if that row comes
    // before "12".
    for (int row = 0; id && row < tv->RowCount(); ++row) {
        const int at = tv->RowPosition(row);
        if (at >= 0 && m_query->ValueAt(at, id).toString().trimmed().startsWith(valueId.trimmed(), Qt::CaseInsensitive)) {
            tv->SetFocusedRowIndex(row);
            return;
        }
    }
}

QString TKMDimValForm::FocusedField(const char *field) const
{
    // The data set's cursor follows the focused row.
    return m_query->Active() && !m_query->IsEmpty() ? RepFieldText(m_query.get(), field).trimmed() : QString();
}

bool KMSelectDimensionValue(QWidget *owner, const TDimenzioLeiroRec &dim, TDimensionValueChoice &value,
                            const QString &accountIds)
{
    QString sql;
    // A dimension without a statement and a statement without rows end in the same message; both
    // leave before the value is touched.
    if (!KMBuildDimensionValueSql(dim, KMGlobals().workingYear, accountIds, sql)) {
        AppMessageDlgByID(9001182, mtWarning, mbOK, QStringLiteral("A dimenziónak nincs választható értéke!"));
        return false;
    }
    TKMDimValForm form(owner ? owner : QApplication::activeWindow());
    form.setWindowTitle(dim.NEV);
    if (!form.OpenValues(sql)) {
        AppMessageDlgByID(9001182, mtWarning, mbOK, QStringLiteral("A dimenziónak nincs választható értéke!"));
        return false;
    }
    form.Position(value.valueId);
    // The form lives on the stack with its query still open, so the row can be read after exec. An
    // accepted row whose ID is blank is handled like a cancel and clears the value.
    if (form.exec() != QDialog::Accepted || form.FocusedField("ID").isEmpty()) {
        value = TDimensionValueChoice();
        return false;
    }
    value.dimensionId = dim.DIMID;
    value.dimensionName = dim.NEV;
    value.valueId = form.FocusedField("ID");
    value.valueName = form.FocusedField("O1");
    value.valueExtra = form.FocusedField("O2");
    return true;
}

TKMTxtInputForm::TKMTxtInputForm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("KMTxtInputForm"));
    ebxInput = new TZEdit(this);
    ebxInput->setObjectName(QStringLiteral("ebxInput"));
    btnOk = NamedButton<TZButton>(this, "btnOk", 9000097, "Rendben");
    btnOk->setDefault(true);
    btnCancel = NamedButton<TZButton>(this, "btnCancel", 9000067, "Mégsem");
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ebxInput);
    layout->addLayout(buttons);
    connect(btnOk, &QAbstractButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QAbstractButton::clicked, this, &QDialog::reject);
    resize(360, 100);
}

bool KMInputText(const QString &caption, int maxLength, bool upperCase, QString &text)
{
    TKMTxtInputForm form(QApplication::activeWindow());
    form.setWindowTitle(caption);
    // Zero or a negative length keeps the edit's own limit.
    if (maxLength > 0)
        form.ebxInput->setMaxLength(maxLength);
    if (upperCase)
        form.ebxInput->SetCharCase2(TZEdit::ecUpperCase);
    form.ebxInput->setText(text);
    // The old text is selected whole, so typing replaces it.
    form.ebxInput->selectAll();
    if (form.exec() != QDialog::Accepted) {
        text.clear();
        return false;
    }
    text = form.ebxInput->text();
    return true;
}

void KMChangeYear()
{
    QString text = QString::number(KMGlobals().workingYear);
    if (!KMInputText(GetLangText(9001630, QStringLiteral("Év váltás")), 4, false, text))
        return;
    bool ok = false;
    const int year = text.trimmed().toInt(&ok);
    // An accepted but empty text also lands here, because KMInputText returns true for it and the
    // conversion fails.
    if (!ok) {
        AppMessageDlg(GetLangText(9870002, QStringLiteral("Az évszám nem egész szám: %s")).replace(QStringLiteral("%s"), text),
                      mtError, mbOK);
        return;
    }
    KMGlobals().workingYear = year;
    // The module is only looked up, and without one there is no account list to close.
    if (TKMDataModule *km = TKMDataModule::Instance())
        if (TZRpcClientDBQuery *accounts = km->Lookup(QStringLiteral("fokszq")))
            accounts->Close();
}
