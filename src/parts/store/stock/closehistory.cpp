/*
 * Shows the later changes of one store closing in a modal window, with the article and date in
 * read-only edits above a grid. ShowStoreCloseHistory fills those edits, calls read() and only
 * then runs the window. read() sends the ids to the server through the application session and
 * loads the returned JSON rows into m_rows, which reaches the grid through m_source. The rows are
 * fetched once per window and nothing here writes them back.
 */
#include "parts/store/stock/closehistory.h"
#include "base/datetext.h"

#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zgrid.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString chText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

} // namespace

Tsore_close_history_frm::Tsore_close_history_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("sore_close_history_frm"));
    setWindowTitle(chText(1012960, "Záró készltek változásai"));
    m_rows = std::make_unique<TZRpcClientDBDataset>();
    m_source = std::make_unique<TDataSource>();
    // m_source is declared after m_rows in the class, so it is destroyed first and never outlives
    // the dataset it points at.
    m_source->SetDataSet(m_rows.get());
    e_article = new QLineEdit(this);
    e_article->setObjectName(QStringLiteral("e_article"));
    e_article->setReadOnly(true);
    e_date = new QLineEdit(this);
    e_date->setObjectName(QStringLiteral("e_date"));
    e_date->setReadOnly(true);
    auto *head = new QGridLayout;
    head->addWidget(new QLabel(chText(1002162, "Article"), this), 0, 0);
    head->addWidget(e_article, 0, 1);
    head->addWidget(new QLabel(chText(1003294, "Date"), this), 1, 0);
    head->addWidget(e_date, 1, 1);
    m_grid = new TZcxGrid(this);
    tv = m_grid->CreateView();
    tv->setObjectName(QStringLiteral("tv"));
    for (const auto &c : std::initializer_list<std::tuple<const char *, int, const char *>>{
             {"art_number", 1000389, "Cikkszám"},
             {"artname", 1000053, "Megnevezés"},
             {"ch_date", 1000293, "Dátum"},
             {"old_price", 1012956, "Régi egységár"},
             {"NEW_PRICE", 1012957, "Új egységár"},
             {"old_q", 1012958, "Régi mennyiség"},
             {"new_q", 1012959, "Új mennyiség"},
             {"memo", 1000044, "Megjegyzés"},
             {"VALID", 0, "VALID"}}) {
        TZcxGridDBColumn *column = tv->CreateColumn();
        column->SetFieldName(QLatin1String(std::get<0>(c)));
        // Id 0 means there is no translated caption: the literal is shown as it stands, as for
        // VALID.
        column->SetCaption(std::get<1>(c) ? chText(std::get<1>(c), std::get<2>(c))
                                          : QLatin1String(std::get<2>(c)));
    }
    tv->ColumnByFieldName(QStringLiteral("art_number"))->SetSortOrder(qiro::grid::SortOrder::Ascending);
    for (const char *f : {"old_price", "NEW_PRICE"})
        tv->ColumnByFieldName(QLatin1String(f))->DisplayFormat = QStringLiteral(",##0.00");
    tv->ColumnByFieldName(QStringLiteral("VALID"))->SetVisible(false);
    tv->ColumnByFieldName(QStringLiteral("VALID"))->SetVisibleForCustomization(false);
    tv->SetDataSource(m_source.get());
    b_close = new QPushButton(chText(1000037, "Close"), this);
    b_close->setObjectName(QStringLiteral("b_close"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(b_close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    resize(760, 460);
    connect(b_close, &QPushButton::clicked, this, [this] { reject(); });
}

// Defined here, where the dataset and source types are complete: the header only forward-declares
// them, and unique_ptr needs the full type to delete its object.
Tsore_close_history_frm::~Tsore_close_history_frm() = default;

void Tsore_close_history_frm::read(int closeId, int artId)
{
    QVariant request;
    JsonNewObject(request);
    JsonPut(request, QStringLiteral("close_id"), closeId);
    // The art_id key goes out only for a real article; with 0 or less the request holds close_id
    // alone and asks for the whole closing.
    if (artId > 0)
        JsonPut(request, QStringLiteral("art_id"), artId);
    try {
        const QVariant reply = Tdata_mod::Instance()->GetAppSession()->Call(
            QStringLiteral("stock.get_store_close_history"), {request});
        m_rows->LoadJsonResult(JsonReadVar(reply, QStringLiteral("rows")));
    } catch (const std::exception &e) {
        // A failed call or load ends in a message. The column visibility below stays untouched,
        // and ShowStoreCloseHistory still opens the window afterwards.
        qiro::masterdata::ShowRegisterError(this, e);
        return;
    }
    // One article's changes need not name it on every row.
    for (const char *f : {"art_number", "artname"})
        tv->ColumnByFieldName(QLatin1String(f))->SetVisible(artId <= 0);
    tv->ApplyArrangement();
}

void ShowStoreCloseHistory(int closeId, int artId, const QString &articleText, const QDate &closeDate,
                           QWidget *owner)
{
    Tsore_close_history_frm w(owner ? owner : QApplication::activeWindow());
    // Display text only: the rows are chosen by closeId and artId, so the caller must keep text
    // and id in step.
    w.e_article->setText(articleText);
    w.e_date->setText(qiro::ShortDateText(closeDate));
    w.read(closeId, artId);
    w.exec();
}
