/*
 * Lets the user choose an accounting title in a modal dialog and, where that title has
 * sub-breakdowns, one of those instead. ChooseAccountingTitle builds the dialog on the caller's
 * query, Start focuses the id already held, and the two OK buttons decide which grid answers. The
 * fromBreakdown flag carries that decision: ChosenId and ChosenName read the focused row of the
 * grid it points to, so they are called while the dialog still exists. The upper grid works on the
 * caller's own dataset, which is opened here if closed and is not closed again.
 */
#include "accounting/masterdata/titlechooser.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

// The grid row whose field holds the value; -1 when none does.
int rowOf(TZcxGridDBTableView *view, TZRpcClientDBQuery &query, const QString &field, const QString &value)
{
    // The field is looked up only in an open dataset; a closed one or an unknown field ends in -1,
    // just as a missing value does.
    const TField *key = query.Active() ? query.FindField(field) : nullptr;
    if (!key)
        return -1;
    for (int row = 0; row < view->RowCount(); ++row) {
        // Grid rows and dataset records are counted separately, so a row is turned into a record
        // position before its value is read; a row with a negative position is passed over.
        const int position = view->RowPosition(row);
        if (position >= 0 && query.ValueAt(position, key).toString().compare(value, Qt::CaseInsensitive) == 0)
            return row;
    }
    return -1;
}

QString currentValue(TZcxGridDBTableView *view, TZRpcClientDBQuery &query, const QString &field)
{
    // Without a focused row, an open dataset or the field, the answer is an empty string, so
    // callers need no check of their own.
    const int row = view->FocusedRowIndex();
    const int position = row >= 0 ? view->RowPosition(row) : -1;
    const TField *key = query.Active() ? query.FindField(field) : nullptr;
    return position >= 0 && key ? query.ValueAt(position, key).toString() : QString();
}

} // namespace

Tkmfrm_jogc_choi::Tkmfrm_jogc_choi(TZRpcClientDBQuery *titles, TDataSource *source, QWidget *owner)
    : TZForm(owner), m_titles(titles)
{
    SetName(QStringLiteral("kmfrm_jogc_choi"));
    setWindowTitle(GetLangText(9660057, QStringLiteral("Jogcím választása")));
    if (!m_titles->Active())
        m_titles->Open();
    grid = new TZcxGrid(this);
    tv = CreateRegisterView(grid, {{QStringLiteral("JKOD"), 0, QStringLiteral("Kód")},
                                   {QStringLiteral("K_JOGC_MEGNEVEZES"), 0, QStringLiteral("Megnevezés")}},
                            source);
    // JKOD drops the six characters a sub-breakdown shares with its title: AB1234X1 is listed as
    // X1. The LIKE pattern would match the title itself as well, hence the extra condition that
    // the id differs from it.
    QryJogcAlabont = std::make_unique<TZRpcClientDBQuery>();
    QryJogcAlabont->SetOwner(this);
    QryJogcAlabont->SetSession(RegisterSession());
    QryJogcAlabont->SetSql({QStringLiteral("select j.*, substr(j.k_jogc_id, 7) JKOD, nvl(p.description, "
                                           "j.k_jogc_megnevezes) ALABONT_NEV from k_jogcimek j left join params_name p "
                                           "on p.table_id = 'K_JOGCIMEK' and p.lang_id = :langid and p.record_id = "
                                           "j.k_jogc_id"),
                            QStringLiteral("where j.status = 'E' and j.k_jogc_tipus = :ptipus and j.k_jogc_id like "
                                           ":pjogc_id || '%' and j.k_jogc_id <> :pjogc_id order by j.k_jogc_id")});
    dsAlabont = std::make_unique<TDataSource>();
    dsAlabont->SetDataSet(QryJogcAlabont.get());
    ZPanel4 = new QWidget(this);
    ZPanel4->setObjectName(QStringLiteral("ZPanel4"));
    gridAlabont = new TZcxGrid(ZPanel4);
    tvAlabont = CreateRegisterView(gridAlabont, {{QStringLiteral("JKOD"), 0, QStringLiteral("Kód")},
                                                 {QStringLiteral("ALABONT_NEV"), 0, QStringLiteral("Alábontás megnevezése")}},
                                   dsAlabont.get());
    ButtonOk = NamedButton(this, "ButtonOk", GetLangText(9660058, QStringLiteral("OK")));
    ButtonOk->setDefault(true);
    ZButton1 = NamedButton(this, "ZButton1", GetLangText(9660029, QStringLiteral("Mégsem")));
    ButtonOK1 = NamedButton(ZPanel4, "ButtonOK1", GetLangText(9660058, QStringLiteral("OK")));
    ButtonCancel = NamedButton(ZPanel4, "ButtonCancel", GetLangText(9660029, QStringLiteral("Mégsem")));
    auto *panelButtons = new QHBoxLayout;
    panelButtons->addStretch(1);
    panelButtons->addWidget(ButtonOK1);
    panelButtons->addWidget(ButtonCancel);
    auto *panel = new QVBoxLayout(ZPanel4);
    panel->addWidget(gridAlabont, 1);
    panel->addLayout(panelButtons);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ButtonOk);
    buttons->addWidget(ZButton1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
    layout->addWidget(ZPanel4, 1);
    ZPanel4->setVisible(false);
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] { ButtonOkClick(); });
    connect(ZButton1, &QPushButton::clicked, this, &QDialog::reject);
    connect(ButtonOK1, &QPushButton::clicked, this, [this] { ButtonOK1Click(); });
    connect(tvAlabont, &QAbstractItemView::doubleClicked, this, [this] { ButtonOK1Click(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { ButtonCancelClick(); });
    resize(620, 520);
}

Tkmfrm_jogc_choi::~Tkmfrm_jogc_choi()
{
    // The views are child widgets, deleted by the base class only after the members dsAlabont and
    // QryJogcAlabont are gone, so they must let go of their sources first.
    tv->SetDataSource(nullptr);
    tvAlabont->SetDataSource(nullptr);
}

bool Tkmfrm_jogc_choi::openBreakdown()
{
    // Closing first makes the reopened query run with the title that is focused now. When no rows
    // come back the panel is hidden and an earlier answer from the lower grid is withdrawn.
    QryJogcAlabont->Close();
    SetRegisterParam(*QryJogcAlabont, QStringLiteral("langid"), RegisterLanguageId());
    SetRegisterParam(*QryJogcAlabont, QStringLiteral("ptipus"), currentValue(tv, *m_titles, QStringLiteral("K_JOGC_TIPUS")));
    SetRegisterParam(*QryJogcAlabont, QStringLiteral("pjogc_id"), currentValue(tv, *m_titles, QStringLiteral("K_JOGC_ID")));
    QryJogcAlabont->Open();
    const bool any = QryJogcAlabont->RecordCount() > 0;
    ZPanel4->setVisible(any);
    if (!any)
        fromBreakdown = false;
    return any;
}

void Tkmfrm_jogc_choi::Start(const QString &id)
{
    // The first six characters name the main title: for AB1234X1 the upper grid goes to AB1234 and
    // the lower one to the full id. An id that is not found leaves the focus as it was.
    const int row = rowOf(tv, *m_titles, QStringLiteral("K_JOGC_ID"), id.left(6));
    if (row >= 0)
        tv->SetFocusedRowIndex(row);
    if (id.size() > 6 && openBreakdown()) {
        const int sub = rowOf(tvAlabont, *QryJogcAlabont, QStringLiteral("K_JOGC_ID"), id);
        if (sub >= 0)
            tvAlabont->SetFocusedRowIndex(sub);
    }
}

void Tkmfrm_jogc_choi::ButtonOkClick()
{
    // The upper OK closes the dialog only for a title without sub-breakdowns. A failed query is
    // reported and the dialog stays open with nothing chosen.
    try {
        if (!openBreakdown()) {
            accept();
            return;
        }
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return;
    }
    // A title with sub-breakdowns is chosen through them.
    tvAlabont->setFocus();
}

void Tkmfrm_jogc_choi::ButtonOK1Click()
{
    if (tvAlabont->FocusedRowIndex() < 0)
        return;
    // Set before accept(), because ChooseAccountingTitle asks for the id and name as soon as
    // exec() returns.
    fromBreakdown = true;
    accept();
}

void Tkmfrm_jogc_choi::ButtonCancelClick()
{
    // Cancelling the panel leads back to the upper grid, not out of the dialog.
    ZPanel4->setVisible(false);
    fromBreakdown = false;
    tv->setFocus();
}

QString Tkmfrm_jogc_choi::ChosenId() const
{
    return fromBreakdown ? currentValue(tvAlabont, *QryJogcAlabont, QStringLiteral("K_JOGC_ID"))
                         : currentValue(tv, *m_titles, QStringLiteral("K_JOGC_ID"));
}

QString Tkmfrm_jogc_choi::ChosenName() const
{
    return fromBreakdown ? currentValue(tvAlabont, *QryJogcAlabont, QStringLiteral("ALABONT_NEV"))
                         : currentValue(tv, *m_titles, QStringLiteral("K_JOGC_MEGNEVEZES"));
}

bool ChooseAccountingTitle(QWidget *owner, QString &id, QString &name, TZRpcClientDBQuery *titles,
                           TDataSource *source)
{
    if (!titles || !source)
        return false;
    Tkmfrm_jogc_choi chooser(titles, source, owner);
    chooser.Start(id);
    if (chooser.exec() != QDialog::Accepted)
        return false;
    id = chooser.ChosenId();
    name = chooser.ChosenName();
    // The id and name are already taken at this point, so the focus may move. If the caller's list
    // also holds the chosen sub-breakdown, the upper grid goes to it; otherwise it stays on the
    // main title.
    if (chooser.fromBreakdown) {
        const int row = rowOf(chooser.tv, *titles, QStringLiteral("K_JOGC_ID"), id);
        if (row >= 0)
            chooser.tv->SetFocusedRowIndex(row);
    }
    return true;
}
