/*
 * Shows the repair-order item types in one grid and, beside it, the booking codes assigned to the
 * focused type, and lets codes be added to or taken from that type. The constructor only builds
 * the queries and the widgets; the first show opens the type query. From then on a change of the
 * focused type closes the code query, gives it the new type as CATID and opens it again. Both
 * buttons end in one update of the code's witype_id followed by that same reload, so the code grid
 * is always read back from the database.
 */
#include "serviceadmin/registers/servicetitles.h"

#include "base/langtext.h"
#include "controls/zgrid.h"
#include "masterdata/register/masterregister.h"
#include "masterdata/registers/invbookingcode.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/shareddatamod.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace md = qiro::masterdata;

namespace {

QString stText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

std::unique_ptr<TZRpcClientDBQuery> stQuery(QObject *owner, std::unique_ptr<TDataSource> &source, const QString &sql)
{
    // The source keeps a plain pointer to the query, so the query has to outlive it. The class
    // declares its queries before its sources, and members are destroyed in reverse order, which
    // gives exactly that.
    auto q = std::make_unique<TZRpcClientDBQuery>();
    q->SetOwner(owner);
    q->SetSession(md::RegisterSession());
    q->SetSql({sql});
    source = std::make_unique<TDataSource>();
    source->SetDataSet(q.get());
    return q;
}

QVariant stCurrent(TZcxGridDBTableView *view, TZRpcClientDBQuery *query, const char *field)
{
    // A row number of the sorted view is not a record number of the query, so RowPosition
    // translates it before the value is read. No focus, a closed query, an unknown field or a row
    // without a record gives an empty variant, which callers turn into 0 with toInt().
    const int row = view->FocusedRowIndex();
    if (!query->Active() || row < 0 || row >= view->RowCount())
        return {};
    const TField *f = query->FindField(QLatin1String(field));
    const int position = view->RowPosition(row);
    return f && position >= 0 ? query->ValueAt(position, f) : QVariant();
}

} // namespace

Tservice_jogcimek_frm::Tservice_jogcimek_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("service_jogcimek_frm"));
    setWindowTitle(stText(1002390, "Munkalap jogcímek"));
    // Labour, mixed title, subcontractor and hire car.
    // The language is the session's own number, written into the text.
    const int lang = md::RegisterLanguageId();
    // Sorting is by the second column, the translated description, so the order of the types
    // follows the language of the session.
    m_types = stQuery(this, m_typeSource,
                      QStringLiteral("select witype_id, paramsname('WORKITEM_TYPE', %1, witype_id) description "
                                     "from workitem_type where witype_id in (2, 3, 4, 7) order by 2")
                          .arg(lang));
    m_titles = stQuery(this, m_titleSource,
                       QStringLiteral("select book_id, booking_code || ' ' || paramsname('INV_BOOKING_CODES', %1, "
                                      "book_id) description from inv_booking_codes where deleted is null and "
                                      "witype_id = :CATID order by 2")
                           .arg(lang));
    grid_type = new TZcxGrid(this);
    grid_type->setObjectName(QStringLiteral("grid_type"));
    tv_type = md::CreateRegisterView(grid_type,
                                     {{.field = QStringLiteral("DESCRIPTION"),
                                       .caption = QStringLiteral("Munkalap tételtípus"), .sorted = true}},
                                     m_typeSource.get());
    grid_jogcim = new TZcxGrid(this);
    grid_jogcim->setObjectName(QStringLiteral("grid_jogcim"));
    tv_jogcim = md::CreateRegisterView(grid_jogcim,
                                       {{.field = QStringLiteral("DESCRIPTION"),
                                         .caption = QStringLiteral("A típushoz rendelt jogcímek"), .sorted = true}},
                                       m_titleSource.get());
    b_new_jogcim = new QPushButton(stText(0, "Új tétel választás"), this);
    b_new_jogcim->setObjectName(QStringLiteral("b_new_jogcim"));
    b_del_jogcim = new QPushButton(stText(1003923, "Delete"), this);
    b_del_jogcim->setObjectName(QStringLiteral("b_del_jogcim"));
    b_exit = new QPushButton(stText(0, "Kilép"), this);
    b_exit->setObjectName(QStringLiteral("b_exit"));
    auto *grids = new QHBoxLayout;
    grids->addWidget(grid_type, 1);
    grids->addWidget(grid_jogcim, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(b_new_jogcim);
    buttons->addWidget(b_del_jogcim);
    buttons->addStretch(1);
    buttons->addWidget(b_exit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grids, 1);
    layout->addLayout(buttons);
    // This connection makes the code grid follow the type grid; nothing else reloads the codes
    // when the user moves between types.
    connect(tv_type, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { q_service_typeAfterScroll(); });
    connect(b_new_jogcim, &QPushButton::clicked, this, [this] { b_new_jogcimClick(); });
    connect(b_del_jogcim, &QPushButton::clicked, this, [this] { b_del_jogcimClick(); });
    connect(b_exit, &QPushButton::clicked, this, [this] { reject(); });
    b_del_jogcim->setEnabled(false);
    resize(720, 440);
    FinishCreate();
}

// Defined here and not in the header, because the header only forward-declares the classes held by
// unique_ptr and their deletion needs the full types.
Tservice_jogcimek_frm::~Tservice_jogcimek_frm() = default;

int Tservice_jogcimek_frm::CurrentTypeId() const
{
    // Gives 0 when no type is focused; b_new_jogcimClick takes this as nothing to assign to.
    return stCurrent(tv_type, m_types.get(), "WITYPE_ID").toInt();
}

void Tservice_jogcimek_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // Without the right the assignments are only shown.
    b_new_jogcim->setEnabled(HasRight(QStringLiteral("service_params"), false));
    // Runs until the type query has opened, so a later show keeps the loaded types, while a failed
    // opening is tried again. The button for new codes must have its state before this point,
    // since the reload below derives the delete button from it.
    if (!m_types->Active()) {
        try {
            m_types->Open();
        } catch (const std::exception &e) {
            md::ShowRegisterError(this, e);
        }
        if (tv_type->RowCount() > 0)
            tv_type->SetFocusedRowIndex(0);
        // Called directly as well, so that the code grid and the delete button are also set when
        // there are no types and no focus change arrives.
        q_service_typeAfterScroll();
    }
    tv_type->setFocus();
}

void Tservice_jogcimek_frm::q_service_typeAfterScroll()
{
    // The query is closed first so that the new CATID takes effect on opening. If opening fails,
    // it stays inactive and the delete button ends up disabled.
    m_titles->Close();
    md::SetRegisterParam(*m_titles, QStringLiteral("CATID"), CurrentTypeId());
    try {
        m_titles->Open();
    } catch (const std::exception &e) {
        md::ShowRegisterError(this, e);
    }
    if (tv_jogcim->RowCount() > 0)
        tv_jogcim->SetFocusedRowIndex(0);
    b_del_jogcim->setEnabled(b_new_jogcim->isEnabled() && m_titles->Active() && m_titles->RecordCount() > 0);
}

// Serves both adding and removing: assign(57, 3) gives code 57 to type 3, and assign(57, 0) writes
// null, which leaves the code without a type. The reload then shows the result for the focused
// type.
void Tservice_jogcimek_frm::assign(int bookId, int typeId)
{
    // One item type per booking code: choosing a code moves it here from any other type.
    qiro::workshop::WsExec(QStringLiteral("update inv_booking_codes set witype_id = :ptype where book_id = :pbook"),
                           {{QStringLiteral("ptype"), typeId > 0 ? QVariant(typeId) : QVariant()},
                            {QStringLiteral("pbook"), bookId}});
    q_service_typeAfterScroll();
}

void Tservice_jogcimek_frm::b_new_jogcimClick()
{
    // The method is public and can be called without a click, so it checks the button's state,
    // which carries the user's right, for itself.
    if (!b_new_jogcim->isEnabled() || CurrentTypeId() <= 0)
        return;
    QString code;
    // Every code of the category, those of another type too: choosing one moves it here.
    const int chosen = ChooseInvBookingCodeEx(0, 1, -1, 0, code, false, false, false, false, QString(), QString(), nullptr);
    if (chosen > 0)
        assign(chosen, CurrentTypeId());
}

void Tservice_jogcimek_frm::b_del_jogcimClick()
{
    if (!b_del_jogcim->isEnabled())
        return;
    const int book = stCurrent(tv_jogcim, m_titles.get(), "BOOK_ID").toInt();
    if (book > 0)
        assign(book, 0);
}

void ShowServiceTitles(QWidget *owner)
{
    // A null owner falls back to the active window. The call returns only when the window has been
    // closed.
    Tservice_jogcimek_frm form(owner ? owner : QApplication::activeWindow());
    form.exec();
}
