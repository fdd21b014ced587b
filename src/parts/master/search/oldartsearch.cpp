/*
 * Searches the importer's parts exchange and lists the offers in a grid. The rows live in the
 * memory table m_items, which TNeighbourServices fills and the grid reads through m_source.
 * ShowOldArticlesSearch() can run the first search before the window is shown; later ones come
 * from the button, and each starts from an empty table.
 */
#include "parts/master/search/oldartsearch.h"

#include "base/exception.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zstdctrls.h"
#include "framework/appevents.h"
#include "base/fieldtype.h"
#include "rpc/dataset.h"
#include "parts/common/partsgrid.h"
#include "rpc/memtable.h"
#include "shell/neighbourservices.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>


namespace {

QString oaText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

} // namespace

Toldart_search_frm::Toldart_search_frm(QWidget *owner)
    : TZForm(owner), m_items(std::make_unique<TZMemTable>()), m_source(std::make_unique<TDataSource>())
{
    SetName(QStringLiteral("oldart_search_frm"));
    setWindowTitle(oaText(2050005, "Burza ND"));
    m_items->Name = QStringLiteral("mem_items");
    // The grid columns below refer to these fields by name, so a renamed field must change in both
    // places. The fields have to be defined before Open() creates the table that btn_searchClick()
    // empties and fills.
    m_items->FieldDefs().Add(QStringLiteral("artnumber"), ftString, 40);
    m_items->FieldDefs().Add(QStringLiteral("artname"), ftString, 100);
    m_items->FieldDefs().Add(QStringLiteral("quantity"), ftFloat);
    m_items->FieldDefs().Add(QStringLiteral("price"), ftFloat);
    m_items->FieldDefs().Add(QStringLiteral("memo"), ftString, 255);
    m_items->FieldDefs().Add(QStringLiteral("cus_name"), ftString, 100);
    m_items->Open();
    m_source->SetDataSet(m_items.get());

    e_art_number = new TZEdit(this);
    e_art_number->setObjectName(QStringLiteral("e_art_number"));
    auto *number = new QLabel(oaText(2050053, "Číslo ND:"), this);
    number->setBuddy(e_art_number);
    btn_search = NamedButton<TZButton>(this, "btn_search", 2050083, "&Hľadať");
    btn_search->setDefault(true);
    btn_exit = NamedButton<TZButton>(this, "btn_exit", 2050065, "O&dísť");

    dbg_items = PartsListGrid(this, "dbg_items", m_source.get(),
                              {{"artnumber", 2050053, "Č.dielu"},
                               {"artname", 2050066, "Názov"},
                               {"quantity", 2050054, "Množstvo"},
                               {"price", 2050118, "J.cena"},
                               {"memo", 2050055, "Poznámka"},
                               {"cus_name", 2050159, "Dealer"}});

    auto *head = new QHBoxLayout;
    head->addWidget(number);
    head->addWidget(e_art_number, 1);
    head->addWidget(btn_search);
    auto *body = new QVBoxLayout;
    body->addLayout(head);
    body->addWidget(dbg_items, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btn_exit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    resize(720, 420);

    // A failed request is reported here and the window stays open, so the user can try again.
    connect(btn_search, &QPushButton::clicked, this, [this] {
        try {
            btn_searchClick();
        } catch (const Exception &e) {
            TZAppEventsList::HandleException(this, e);
        }
    });
    connect(btn_exit, &QPushButton::clicked, this, &QDialog::reject);
}

// The members m_source and m_items are destroyed before the child widgets, which the QWidget base
// class deletes later. Detaching the grid first keeps it from holding a data source that no longer
// exists.
Toldart_search_frm::~Toldart_search_frm()
{
    dbg_items->SetDataSource(nullptr);
}

// The table is emptied before the request, so if that throws the grid shows no rows rather than
// offers for the previous number. First() puts the cursor back on the top row after the filling.
void Toldart_search_frm::btn_searchClick()
{
    m_items->EmptyTable();
    TNeighbourServices::SearchOldArticles(e_art_number->text().trimmed(), m_items.get());
    m_items->First();
}

void ShowOldArticlesSearch(const QString &partNumber)
{
    Toldart_search_frm w(nullptr);
    w.e_art_number->setText(partNumber);
    // This call does not pass through the button's handler, so it needs its own catch. After an
    // error the window still opens, with the number filled in for another attempt; a blank number
    // opens it without a search.
    if (!partNumber.trimmed().isEmpty()) {
        try {
            w.btn_searchClick();
        } catch (const Exception &e) {
            TZAppEventsList::HandleException(&w, e);
        }
    }
    w.exec();
}
