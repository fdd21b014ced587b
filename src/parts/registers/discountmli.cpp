/*
 * Lists the margins of one statcode type, takes pasted rows into the same dataset, and writes them
 * to the server on request. A row whose STATCODE_ID is not positive counts as unsaved, and the row
 * colouring, b_saveClick and b_deleteClick all rely on that test. The combo box fixes the type for
 * both loading and saving. Saving ends with a fresh loadList, whereas deleting edits the loaded
 * rows in place.
 */
#include "parts/registers/discountmli.h"

#include "base/exception.h"
#include "base/langtext.h"
#include "base/rpcmessage.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/zstylesheets.h"
#include "framework/appevents.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partsquery.h"
#include "parts/stocktake/stocktakecalls.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace md = qiro::masterdata;

Tdiscount_MLI_frm::Tdiscount_MLI_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("discount_MLI_frm"));
    setWindowTitle(StText(1012305, "Eng.statkódok"));
    Tdata_mod *dm = Tdata_mod::Instance();
    // Has to come before the view is created, since the view is bound to m_source.
    m_items = NewPartsQuery(this, m_source);
    dbc_statcode_type = new QComboBox(this);
    dbc_statcode_type->setObjectName(QStringLiteral("dbc_statcode_type"));
    // Disabled, so the user can't change the type while the list shows rows of another one.
    dbc_statcode_type->setEnabled(false);
    if (Tbase_datas_modul *bd = Tbase_datas_modul::Instance())
        StGuarded(this, [&] { FillPartsCombo(dbc_statcode_type, bd->GetStatcodeTypeDS(), "ID", "DESCRIPTION"); })();
    const int type = dm ? dm->GetSysParamInt(QStringLiteral("factory_statcode"), dm->CurrentBrandId()) : 0;
    // findData gives -1 for a type that isn't in the combo, and qMax turns that into the first
    // entry. If the combo is empty no entry is current, and currentData reads as 0.
    dbc_statcode_type->setCurrentIndex(qMax(0, dbc_statcode_type->findData(type)));
    m_grid = new TZcxGrid(this);
    tv = md::CreateRegisterView(
        m_grid,
        {{.field = QStringLiteral("STATCODE"), .textId = 1075096, .caption = QStringLiteral("MLI kód"), .sorted = true},
         {.field = QStringLiteral("DESCRIPTION"), .textId = 1002049, .caption = QStringLiteral("Megnevezés")},
         {.field = QStringLiteral("MARGIN_VALUE"), .textId = 1075097, .caption = QStringLiteral("Árrés")},
         {.field = QStringLiteral("MARGIN_CODE"), .textId = 1075098, .caption = QStringLiteral("Árréskód")},
         {.field = QStringLiteral("RETAIL_PRICE_MULTIPLIER"), .textId = 1075099, .caption = QStringLiteral("Multiplier")}},
        m_source.get());
    // Which columns a brand keeps, and who may delete.
    const QString brand = dm ? dm->CurrentBrandName().trimmed().toUpper() : QString();
    // dm is dereferenced without its own null test because brand is empty when dm is null, so the
    // && stops before reaching it.
    const bool fordSk = brand == QLatin1String("FORD") &&
                        dm->DefaultCountryData().country_code_iso_code.trimmed().toUpper() == QLatin1String("SK");
    const bool kawasaki = brand == QLatin1String("KAWASAKI");
    // KAWASAKI shows the margin code but not the value, FORD in SK shows code, value and
    // multiplier, and other brands show the value alone.
    tv->ColumnByFieldName(QStringLiteral("MARGIN_CODE"))->SetVisible(kawasaki || fordSk);
    tv->ColumnByFieldName(QStringLiteral("MARGIN_VALUE"))->SetVisible(!kawasaki);
    tv->ColumnByFieldName(QStringLiteral("RETAIL_PRICE_MULTIPLIER"))->SetVisible(fordSk);
    // Pasted rows not saved yet stand out.
    tv->OnCustomDrawRow = [this](int row, bool selected, QColor &text, QColor &brush) {
        // The draw handler can run while the query is closed, for instance during a reload, so the
        // field is looked up only on an active dataset. A null id reads as 0 and therefore counts
        // as unsaved.
        const TField *f = m_items->Active() ? m_items->FindField(QStringLiteral("STATCODE_ID")) : nullptr;
        if (f && row >= 0 && row < tv->RowCount() && m_items->ValueAt(tv->RowPosition(row), f).toInt() <= 0)
            ApplyGridRowStyle(text, brush, 91, selected, tv->hasFocus());
    };
    tv->OptionsData.Pasting = true;
    // Pasting is what enables Save; loading the list doesn't.
    tv->OptionsData.OnAfterPaste = [this](TZcxGridDBTableView *) {
        b_save->setEnabled(true);
        b_delete->setEnabled(m_items->RecordCount() > 0);
    };
    b_save = StButton(this, "b_save", 1104508, "Mentés");
    b_save->setEnabled(false);
    b_delete = StButton(this, "b_delete", 1000141, "Delete");
    b_delete->setVisible(fordSk);
    b_close = StButton(this, "b_close", 1000037, "Close");
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(StText(1002111, "Statcode type"), this));
    top->addWidget(dbc_statcode_type, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(b_save);
    buttons->addWidget(b_delete);
    buttons->addStretch();
    buttons->addWidget(b_close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    resize(720, 520);
    connect(b_save, &QPushButton::clicked, this, StGuarded(this, [this] { b_saveClick(); }));
    connect(b_delete, &QPushButton::clicked, this, StGuarded(this, [this] { b_deleteClick(); }));
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
}

Tdiscount_MLI_frm::~Tdiscount_MLI_frm() = default;

// Replaces the loaded rows with those stored on the server, so pasted rows that were not written
// disappear from the list. The language parameter counts from 1 while the index counts from 0:
// index 0 is sent as 1, which is also the value without a data module. Margins are left-joined, so
// a row without a margin code is still listed.
void Tdiscount_MLI_frm::loadList()
{
    m_items->Close();
    m_items->Params().clear();
    m_items->SetSql({QStringLiteral(
        "select t.statcode_id, u.statcode, coalesce(paramsname('user_statcode', :langid, u.statcode_id), u.name) "
        "description, t.margin_value, m.code margin_code, t.retail_price_multiplier from statcode_margin t "
        "join user_statcode u on u.statcode_id = t.statcode_id left join margin m on m.margin_id = t.margin_id "
        "where u.statcodetype_id = :ptype order by u.statcode")});
    Tdata_mod *dm = Tdata_mod::Instance();
    md::SetRegisterParam(*m_items, QStringLiteral("langid"), dm ? dm->GetDefLangIndex() + 1 : 1);
    md::SetRegisterParam(*m_items, QStringLiteral("ptype"), dbc_statcode_type->currentData().toInt());
    m_items->Open();
    tv->ApplyArrangement();
    if (tv->RowCount() > 0)
        tv->SetFocusedRowIndex(0);
    b_delete->setEnabled(m_items->RecordCount() > 0);
}

void Tdiscount_MLI_frm::b_saveClick()
{
    // Gives the trimmed text of a field, or an empty string when the dataset has no such field.
    const auto value = [this](int position, const char *field) {
        const TField *f = m_items->FindField(QLatin1String(field));
        return f ? m_items->ValueAt(position, f).toString().trimmed() : QString();
    };
    QList<int> pasted;
    for (int position = 0; position < m_items->RecordCount(); ++position)
        if (value(position, "STATCODE_ID").toInt() <= 0)
            pasted << position;
    // Runs on every way out of the function, also when an error is thrown on, so Save is disabled
    // again and the list shows what the server holds. The reload is wrapped in StGuarded because
    // an exception leaving the guard's destructor would end the program.
    const auto reload = qScopeGuard([this] {
        b_save->setEnabled(false);
        StGuarded(this, [this] { loadList(); })();
    });
    // The positions were collected beforehand, and the dataset isn't changed until the reload, so
    // they stay valid through the loop.
    for (int position : pasted) {
        std::unique_ptr<TZRpcClientDBStoredProc> sp = StNewProc(this, QStringLiteral("write_statcode_margin"));
        StPut(*sp, "pmli", ftInteger, QVariant());
        StPut(*sp, "pstatcode_type", ftInteger, dbc_statcode_type->currentData().toInt());
        StPut(*sp, "pstatcode", ftString, value(position, "STATCODE"));
        StPut(*sp, "pdescription", ftString, value(position, "DESCRIPTION"));
        // Margin value and multiplier are sent as the pasted text, without conversion here; a
        // refused value can then be shown to the user as it was entered.
        StPut(*sp, "pmargin_value", ftString, value(position, "MARGIN_VALUE"));
        StPut(*sp, "pmargin_id", ftInteger, QVariant());
        StPut(*sp, "pmargin_code", ftString, value(position, "MARGIN_CODE"));
        StPut(*sp, "pretail_price_multiplier", ftString, value(position, "RETAIL_PRICE_MULTIPLIER"));
        try {
            sp->ExecProc();
        } catch (const EZClientDBError &e) {
            // A refused row is told and the others go on.
            const int code = Tdata_mod::ExtractOraErrorCode(e.Message());
            // These two codes concern the content of one row, so the loop continues. Another error
            // leaves the loop: if it comes at the third of five pasted rows, the fourth and fifth
            // are not tried.
            if (code == -20001)
                AppMessageDlg(GetLangText(-10238, QStringLiteral("Hibás árrés érték")) + QStringLiteral(": ") +
                                  value(position, "MARGIN_VALUE"),
                              mtError, mbOK);
            else if (code == -20002)
                AppMessageDlg(QStringLiteral("Hibás árréskód:: ") + value(position, "MARGIN_CODE"), mtError, mbOK);
            else
                throw;
        }
    }
}

// Removes the focused row after a confirmation whose default is No. A stored row is deleted on the
// server first, so if that throws, the row also stays in the list.
void Tdiscount_MLI_frm::b_deleteClick()
{
    const int row = tv->FocusedRowIndex();
    if (!m_items->Active() || row < 0 || row >= tv->RowCount())
        return;
    if (AppMessageDlg(StText(2001084, "Biztosan törli?"), mtConfirmation, mbYes | mbNo, mbNo) != mrYes)
        return;
    const int position = tv->RowPosition(row);
    const int id = m_items->ValueAt(position, m_items->FindField(QStringLiteral("STATCODE_ID"))).toInt();
    // A pasted row without an id isn't stored yet, so it needs no statement and just leaves the
    // list.
    if (id > 0) {
        std::unique_ptr<TDataSource> unused;
        // A separate query runs the statement, because m_items has to keep its rows. The margin
        // row is deleted; the user_statcode entry is not touched.
        std::unique_ptr<TZRpcClientDBQuery> del = NewPartsQuery(nullptr, unused);
        del->SetSql({QStringLiteral("delete from statcode_margin where statcode_id = :pid")});
        md::SetRegisterParam(*del, QStringLiteral("pid"), id);
        del->ExecSQL();
    }
    // Record numbers count from 1 and positions from 0, so position 4 is record 5.
    m_items->SetRecNo(position + 1);
    m_items->Delete();
    // The list isn't reloaded, which keeps other pasted rows waiting for Save; the view is
    // rearranged to fit the changed dataset.
    tv->ApplyArrangement();
    b_delete->setEnabled(m_items->RecordCount() > 0);
}
