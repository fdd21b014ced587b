/*
 * Shows the stored discounts of group 1 that are set only by customer type and margin, and takes
 * further rows pasted into the same grid. LoadList fills an in-memory table, where a discount_id
 * above 0 marks a stored row and anything else a pasted one. Pasting enables the save button;
 * b_saveClick then checks all the pasted rows through ReadDiscountImportRow, sends them one at a
 * time and reloads the table from the server.
 */
#include "parts/master/discounts/discountimport.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/zstylesheets.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partsgrid.h"
#include "parts/common/partsguard.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

QString diText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// The long run of "is null" tests keeps out discounts with a narrower condition, such as one
// article, one customer or one vehicle. Such a row would look here like a general one for the same
// two codes.
const char kImportSql[] =
    "select c.custype_code, m.code margin_code, d.sell_discount, d.discount_id from discount d, custype c, margin m "
    "where d.discount_head_id = 1 and d.deleted is null and c.custype_id = d.custype_id and m.margin_id = "
    "d.margin_id and d.statcode_id is null and d.artgroup_id is null and d.art_id is null and d.cat_id is null and "
    "d.cus_id is null and d.stock_id is null and d.car_guid is null order by c.custype_code, m.code";

} // namespace

// Turns the three pasted texts into typed values; the caller must look at ok before using them,
// since a failed conversion leaves 0 in the number. An empty margin code or an empty percent also
// makes the row invalid.
TDiscountImportRow ReadDiscountImportRow(const QString &custypeCode, const QString &marginCode,
                                         const QString &percent)
{
    TDiscountImportRow row;
    bool codeOk = false;
    row.custypeCode = custypeCode.trimmed().toInt(&codeOk);
    QString number = percent;
    // " 12,5 %" becomes "12.5" and is read as 12.5. A thousands separator is not supported:
    // "1.234,5" becomes "1.234.5", which is no number, so the row is refused.
    number.remove(QLatin1Char('%')).remove(QLatin1Char('$')).remove(QLatin1Char(' '));
    number.replace(QLatin1Char(','), QLatin1Char('.'));
    bool percentOk = false;
    row.percent = number.toDouble(&percentOk);
    row.marginCode = marginCode.trimmed();
    row.ok = codeOk && percentOk && !row.marginCode.isEmpty();
    return row;
}

Tdiscount_import_frm::Tdiscount_import_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("discount_import_frm"));
    setWindowTitle(diText(1012446, "Engedmény import"));
    // The percent is kept as typed so that a value that is no number is refused by name
    // when saving, not turned into a zero discount.
    m_rows = std::make_unique<TZMemTable>();
    m_rows->Name = QStringLiteral("mem_discounts");
    m_rows->FieldDefs().Add(QStringLiteral("custype_code"), ftString, 20);
    m_rows->FieldDefs().Add(QStringLiteral("margin_code"), ftString, 20);
    m_rows->FieldDefs().Add(QStringLiteral("sell_discount"), ftString, 40);
    m_rows->FieldDefs().Add(QStringLiteral("discount_id"), ftInteger);
    m_rows->Open();
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_rows.get());
    tv_list = PartsListGrid(this, "tv_list", m_source.get(),
                            {{"custype_code", 1002100, "Eng. partnercsoport"},
                             {"margin_code", 1000093, "Árréskód"},
                             {"sell_discount", 2001519, "Engedmény %"},
                             {"discount_id", 0, "discount_id"}});
    // The id has to be in the grid's table to tell stored rows from pasted ones, but it means
    // nothing to the user.
    if (TZcxGridDBColumn *id = tv_list->ColumnByFieldName(QStringLiteral("discount_id")))
        id->SetVisible(false);
    p_item = new QWidget(this);
    p_item->setObjectName(QStringLiteral("p_item"));
    p_item->setVisible(false);
    b_save = NamedButton<TZButton>(this, "b_save", 1104508, "Mentés");
    b_close = NamedButton<TZButton>(this, "b_close", 1000037, "Close");
    b_save->setEnabled(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(b_save);
    buttons->addWidget(b_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tv_list, 1);
    layout->addWidget(p_item);
    layout->addLayout(buttons);
    resize(520, 520);

    // Pasting is what enables saving; loading and saving leave the button disabled, as there is
    // then nothing new to send.
    tv_list->OptionsData.OnAfterPaste = [this](TZcxGridDBTableView *) { b_save->setEnabled(true); };
    MarkUnsavedRows(tv_list, m_rows.get(), "discount_id");
    connect(b_save, &QPushButton::clicked, this, [this] { RunPartsAction(this, [this] { b_saveClick(); }); });
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
}

Tdiscount_import_frm::~Tdiscount_import_frm() = default;

// The list is loaded when the window is shown, not in the constructor, so a newly built form has
// an open but empty table.
void Tdiscount_import_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    RunPartsAction(this, [this] { LoadList(); });
}

// The query runs before the table is emptied, so if it throws, the rows on screen are still there.
// Emptying also removes pasted rows that were not saved.
void Tdiscount_import_frm::LoadList()
{
    const QList<QVariantMap> rows = RegisterQueryRows(QString::fromLatin1(kImportSql));
    m_rows->EmptyTable();
    for (const QVariantMap &r : rows) {
        m_rows->Append();
        // The query's result is keyed by upper-case column names, while the table's own fields are
        // in lower case.
        m_rows->FieldByName(QStringLiteral("custype_code"))->SetAsString(r.value(QStringLiteral("CUSTYPE_CODE")).toString());
        m_rows->FieldByName(QStringLiteral("margin_code"))->SetAsString(r.value(QStringLiteral("MARGIN_CODE")).toString());
        // Passing through a double drops trailing zeros, so 12.50 shows as "12.5". The decimal
        // sign is always a point, which ReadDiscountImportRow accepts as well.
        m_rows->FieldByName(QStringLiteral("sell_discount"))
            ->SetAsString(QString::number(r.value(QStringLiteral("SELL_DISCOUNT")).toDouble()));
        m_rows->FieldByName(QStringLiteral("discount_id"))->SetValue(r.value(QStringLiteral("DISCOUNT_ID")).toInt());
        m_rows->Post();
    }
    m_rows->First();
}

// Works in two passes, checking and then sending, so that a typing error in the last row cannot
// leave the earlier ones already sent.
void Tdiscount_import_frm::b_saveClick()
{
    const TField *code = m_rows->FindField(QStringLiteral("custype_code"));
    const TField *margin = m_rows->FindField(QStringLiteral("margin_code"));
    const TField *percent = m_rows->FindField(QStringLiteral("sell_discount"));
    const TField *id = m_rows->FindField(QStringLiteral("discount_id"));
    // Every unsaved row is checked first: a bad one is named and nothing is sent.
    QList<TDiscountImportRow> pending;
    for (int r = 0; r < m_rows->RecordCount(); ++r) {
        // A stored id means the row came from the server, so it is neither checked nor sent. An
        // empty id converts to 0 and counts as pasted.
        if (m_rows->ValueAt(r, id).toInt() > 0)
            continue;
        const TDiscountImportRow row = ReadDiscountImportRow(
            m_rows->ValueAt(r, code).toString(), m_rows->ValueAt(r, margin).toString(), m_rows->ValueAt(r, percent).toString());
        if (!row.ok) {
            // The message counts rows from 1 and shows the texts as typed, so the third row (r =
            // 2) is reported as 3. The cursor is then put on it and the save button stays enabled
            // for another try.
            AppMessageDlg(diText(0, "Hibás sor (%1. sor): %2 %3 %4")
                              .arg(r + 1)
                              .arg(m_rows->ValueAt(r, code).toString(), m_rows->ValueAt(r, margin).toString(),
                                   m_rows->ValueAt(r, percent).toString()),
                          mtError, mbOK);
            tv_list->SetFocusedRowIndex(r);
            return;
        }
        pending << row;
    }
    tv_list->setUpdatesEnabled(false);
    // Shared by the normal and the error path: without it a failed call would leave the grid
    // frozen. The reload replaces the pasted rows with what the server now holds, and the pasted
    // rows that were stored come back with their ids.
    const auto finish = [this] {
        tv_list->setUpdatesEnabled(true);
        LoadList();
        b_save->setEnabled(false);
    };
    try {
        for (const TDiscountImportRow &row : pending)
            RunRegisterProc(QStringLiteral("IMPORT_DISCOUNT"), {{QStringLiteral("pMARGIN_CODE"), row.marginCode},
                                                                {QStringLiteral("pCUSTYPE_CODE"), row.custypeCode},
                                                                {QStringLiteral("pDISCOUNT"), row.percent}});
    } catch (...) {
        finish();
        throw;
    }
    finish();
}
