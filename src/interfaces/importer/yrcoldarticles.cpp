/*
 * Lets a dealer maintain an offer of parts that is kept at the importer, through a list window and
 * an item dialog. The list shows a client dataset. A change made with the buttons goes to the
 * importer first, and only then is the dataset patched by one row or read again as a whole. The
 * item dialog makes its insert or update call while it is still open, so the list never sends an
 * edited row itself. Pasted rows go the other way: they land in the dataset first and are sent
 * afterwards, and the IN_DB field tells them from stored ones.
 */
#include "interfaces/importer/yrcoldarticles.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "interfaces/importer/yrccalls.h"
#include "interfaces/importer/yrcgrid.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/portalconnection.h"
#include "workshop/wsdata.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include <exception>

namespace md = qiro::masterdata;
using qiro::workshop::WsAsk;
using qiro::workshop::WsButton;
using qiro::workshop::WsMessage;
using qiro::workshop::WsNumEdit;
using qiro::workshop::WsShowError;

namespace {

// Read anew for each importer call rather than kept in the window, so the number follows the
// current login. Without a portal object or a login it is 0.
int oaCustomer()
{
    TYRC_Data_Mod *portal = TYRC_Data_Mod::Instance();
    return portal && portal->LoggedIn ? portal->cus_id : 0;
}

// Silent for a code without a refusal text, so a caller may pass each result through without
// testing it first.
void oaTellRefusal(int code, bool update)
{
    const QString text = OldArticleRefusalText(code, update);
    if (!text.isEmpty())
        WsMessage(0, text);
}

} // namespace

// The same code can mean different things for the two calls: -1 after an insert says the part is
// already in the offer, after an update that the part number is unknown. For an insert the unknown
// number is -3, and -2 asks for a quantity in both cases. A code such as 1 gives an empty string,
// which the callers read as no refusal.
QString OldArticleRefusalText(int code, bool update)
{
    const auto text = [](int id, const char *fallback) { return GetLangText(id, QString::fromUtf8(fallback)); };
    const QString unknown = text(2050039, "Neexistuje takéto číslo dielu !");
    const QString quantity = text(2050165, "Zadajte množstvo !");
    if (code == -2)
        return quantity;
    if (update)
        return code == -1 ? unknown : QString();
    if (code == -3)
        return unknown;
    if (code == -1)
        return text(2050167, "Tento diel už máte v ponuke !");
    return QString();
}

Toldart_edit_frm::Toldart_edit_frm(QWidget *owner)
    : TZForm(owner), m_items(std::make_unique<TZRpcClientDBDataset>()), m_source(std::make_unique<TDataSource>())
{
    SetName(QStringLiteral("oldart_edit_frm"));
    setWindowTitle(GetLangText(2050158, QStringLiteral("Vlastná ponuka v burze ND")));
    m_source->SetDataSet(m_items.get());
    grid = new TZcxGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    QList<md::TRegisterColumn> columns{YrcColumn("artnumber", 2050053, "Č.dielu"), YrcColumn("artname", 2050066, "Názov"),
                                       YrcColumn("quantity", 2050054, "Množstvo"), YrcColumn("price", 2050118, "J.cena"),
                                       YrcColumn("memo", 2050055, "Poznámka"), YrcColumn("in_db", 0, "in_db", false)};
    // Positions 2 and 3 are quantity and price in the list above, so a column added or moved there
    // shifts these indexes too.
    columns[2].displayFormat = YrcMoneyFormat();
    columns[3].displayFormat = YrcMoneyFormat();
    tv = md::CreateRegisterView(grid, columns, m_source.get());
    tv->setObjectName(QStringLiteral("tv"));
    tv->OptionsData.Pasting = true;
    // By the time this runs the pasted rows are already in the dataset; storePastedRows finds them
    // there and sends them.
    tv->OptionsData.OnAfterPaste = [this](TZcxGridDBTableView *) { storePastedRows(); };
    btn_new = WsButton(this, "btn_new", 2050059, QStringLiteral("&Nový"));
    btn_edit = WsButton(this, "btn_edit", 2050060, QStringLiteral("&Upraviť"));
    btn_delete = WsButton(this, "btn_delete", 2050061, QStringLiteral("&Vymazať"));
    btnDeleteAll = WsButton(this, "btnDeleteAll", 2060696, QStringLiteral("Vymazať všetky položky"));
    btn_exit = WsButton(this, "btn_exit", 2050065, QStringLiteral("O&dísť"));
    auto *buttons = new QHBoxLayout;
    for (TZButton *b : {btn_new, btn_edit, btn_delete, btnDeleteAll})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(btn_exit);
    auto *main = new QVBoxLayout(this);
    main->addWidget(grid, 1);
    main->addLayout(buttons);
    resize(820, 480);
    connect(btn_new, &QPushButton::clicked, this, [this] { btn_newClick(); });
    connect(btn_edit, &QPushButton::clicked, this, [this] { btn_editClick(); });
    connect(btn_delete, &QPushButton::clicked, this, [this] { btn_deleteClick(); });
    connect(btnDeleteAll, &QPushButton::clicked, this, [this] { btnDeleteAllClick(); });
    connect(btn_exit, &QPushButton::clicked, this, [this] { close(); });
    // No offer has been read yet, so edit and delete start disabled until LoadOffer brings rows.
    enableButtons();
}

// Defaulted here and not in the header, because the unique_ptr members need the complete dataset
// and source types, which the header only forward declares.
Toldart_edit_frm::~Toldart_edit_frm() = default;

// Must follow whatever changes the number of rows. btnDeleteAll is left out, since its handler
// checks for an empty list itself.
void Toldart_edit_frm::enableButtons()
{
    const bool rows = YrcRowCount(*m_items) > 0;
    btn_edit->setEnabled(rows);
    btn_delete->setEnabled(rows);
}

// Reads the whole offer again, also after a paste and after deleting everything. An error is shown
// and the method goes on, so the buttons still match the rows the dataset then holds.
void Toldart_edit_frm::LoadOffer()
{
    try {
        YrcOldArticlesOwnItems(oaCustomer(), *m_items);
    } catch (const std::exception &e) {
        WsShowError(this, e);
    }
    if (YrcRowCount(*m_items) > 0)
        tv->SetFocusedRowIndex(0);
    enableButtons();
}

// The caller must have put the dataset into Append or Edit on the right record, as the values go
// to the current one and Post ends the change. IN_DB becomes "y" because the importer already
// holds the row; left empty, the next paste would take it for a new one and insert it again.
void Toldart_edit_frm::setCurrentRow(const QString &number, const QString &name, double quantity, double price,
                                     const QString &memo)
{
    m_items->FieldByName(QStringLiteral("ARTNUMBER"))->SetValue(number);
    m_items->FieldByName(QStringLiteral("ARTNAME"))->SetValue(name);
    m_items->FieldByName(QStringLiteral("QUANTITY"))->SetValue(quantity);
    m_items->FieldByName(QStringLiteral("PRICE"))->SetValue(price);
    m_items->FieldByName(QStringLiteral("MEMO"))->SetValue(memo);
    m_items->FieldByName(QStringLiteral("IN_DB"))->SetValue(QStringLiteral("y"));
    m_items->Post();
}

void Toldart_edit_frm::btn_newClick()
{
    QString number, name, memo;
    double price = 0, quantity = 0;
    if (!EditOldArticleItem(true, number, name, memo, price, quantity))
        return;
    // The importer has the row already: the list only shows it.
    if (m_items->Active()) {
        m_items->Append();
        setCurrentRow(number, name, quantity, price, memo);
        tv->SetFocusedRowIndex(tv->RowCount() - 1);
    } else {
        // With the dataset not open there is nothing to append to; a full read brings the new row
        // along with the others.
        LoadOffer();
    }
    enableButtons();
}

void Toldart_edit_frm::btn_editClick()
{
    const int row = tv->FocusedRowIndex();
    if (YrcRowCount(*m_items) == 0 || row < 0)
        return;
    QString number = YrcRowValue(*m_items, tv, row, "ARTNUMBER").toString();
    QString name = YrcRowValue(*m_items, tv, row, "ARTNAME").toString();
    QString memo = YrcRowValue(*m_items, tv, row, "MEMO").toString();
    double price = YrcRowValue(*m_items, tv, row, "PRICE").toDouble();
    double quantity = YrcRowValue(*m_items, tv, row, "QUANTITY").toDouble();
    if (!EditOldArticleItem(false, number, name, memo, price, quantity))
        return;
    // The focused index counts rows as the view shows them, while RecNo counts dataset records
    // from 1. A view row whose record is at position 4 needs RecNo 5.
    m_items->SetRecNo(tv->RowPosition(row) + 1);
    m_items->Edit();
    setCurrentRow(number, name, quantity, price, memo);
}

void Toldart_edit_frm::btn_deleteClick()
{
    const int row = tv->FocusedRowIndex();
    if (YrcRowCount(*m_items) == 0 || row < 0)
        return;
    if (!WsAsk(2050163, QStringLiteral("Skutočne zmažete položku ?")))
        return;
    // The importer finds the row by its part number, so that is read from the focused row before
    // the call.
    const QString number = YrcRowValue(*m_items, tv, row, "ARTNUMBER").toString();
    int result = 0;
    try {
        result = YrcOldArticleOwnDelete(oaCustomer(), number);
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return;
    }
    // Only what the importer deleted leaves the list.
    if (result == 1) {
        m_items->SetRecNo(tv->RowPosition(row) + 1);
        m_items->Delete();
    }
    enableButtons();
}

void Toldart_edit_frm::btnDeleteAllClick()
{
    if (YrcRowCount(*m_items) == 0)
        return;
    if (!WsAsk(0, QStringLiteral("Skutočne zmažete všetky položky ?")))
        return;
    try {
        YrcOldArticleOwnDeleteAll(oaCustomer());
    } catch (const std::exception &e) {
        WsShowError(this, e);
    }
    // Runs after an error as well, so the list shows what the importer holds and not what was
    // asked for.
    LoadOffer();
}

// Works in two passes: it copies the unsent rows, then sends the copies. With three pasted rows of
// which the second gets -1, the first and third are stored, one message appears, and the reload
// drops the second from the list.
void Toldart_edit_frm::storePastedRows()
{
    struct Pasted
    {
        QString number, memo;
        double quantity, price;
    };
    QList<Pasted> rows;
    const TField *inDb = m_items->FindField(QStringLiteral("IN_DB"));
    // Without an IN_DB field new and stored rows can't be told apart, so nothing is collected and
    // only the reload takes place.
    for (int r = 0; inDb && r < YrcRowCount(*m_items); ++r) {
        if (!m_items->ValueAt(r, inDb).toString().isEmpty())
            continue;
        const auto value = [this, r](const char *field) {
            return m_items->ValueAt(r, m_items->FindField(QString::fromLatin1(field)));
        };
        rows.append({value("ARTNUMBER").toString().trimmed(), value("MEMO").toString(), value("QUANTITY").toDouble(),
                     value("PRICE").toDouble()});
    }
    for (const Pasted &row : rows) {
        QString name;
        // The try sits inside the loop so that one failing row does not keep the rest from being
        // sent.
        try {
            oaTellRefusal(YrcOldArticleOwnInsert(oaCustomer(), row.number, row.memo, name, row.price, row.quantity),
                          false);
        } catch (const std::exception &e) {
            WsShowError(this, e);
        }
    }
    LoadOffer();
}

Toldart_edit_item_frm::Toldart_edit_item_frm(bool newItem, QWidget *owner) : TZForm(owner), m_new(newItem)
{
    SetName(QStringLiteral("oldart_edit_item_frm"));
    setWindowTitle(GetLangText(2050168, QStringLiteral("Položka ponuky")));
    e_artnum = new QLineEdit(this);
    e_artnum->setObjectName(QStringLiteral("e_artnum"));
    e_artnum->setMaxLength(30);
    // A stored row keeps its part: only quantity, price and memo change.
    e_artnum->setEnabled(newItem);
    e_artname = new QLineEdit(this);
    e_artname->setObjectName(QStringLiteral("e_artname"));
    e_artname->setEnabled(false);
    e_memo = new QLineEdit(this);
    e_memo->setObjectName(QStringLiteral("e_memo"));
    e_memo->setMaxLength(100);
    ce_quantity = WsNumEdit(this, "ce_quantity", 2);
    ce_price = WsNumEdit(this, "ce_price", 2);
    for (TZCustomNumEdit *edit : {ce_quantity, ce_price})
        edit->SetDisplayFormat(YrcMoneyFormat());
    btn_ok = WsButton(this, "btn_ok", 2050056, QStringLiteral("&OK"));
    btn_exit = WsButton(this, "btn_exit", 2050065, QStringLiteral("O&dísť"));
    auto *form = new QFormLayout;
    form->addRow(GetLangText(2050053, QStringLiteral("Č.dielu:")), e_artnum);
    form->addRow(QString(), e_artname);
    form->addRow(GetLangText(2050054, QStringLiteral("Množstvo:")), ce_quantity);
    form->addRow(GetLangText(2050118, QStringLiteral("Cena:")), ce_price);
    form->addRow(GetLangText(2050055, QStringLiteral("Poznámka:")), e_memo);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btn_ok);
    buttons->addWidget(btn_exit);
    auto *main = new QVBoxLayout(this);
    main->addLayout(form);
    main->addLayout(buttons);
    resize(460, 220);
    connect(btn_ok, &QPushButton::clicked, this, [this] { btn_okClick(); });
    connect(btn_exit, &QPushButton::clicked, this, [this] { reject(); });
}

// Checks the input, calls the importer, and closes the dialog only on success. After a refusal or
// an error it stays open with everything typed still in place.
void Toldart_edit_item_frm::btn_okClick()
{
    const auto focusNumber = [this] {
        // The number editor is disabled for a stored row, and then the focus stays where it is.
        if (e_artnum->isEnabled())
            e_artnum->setFocus();
    };
    const QString number = e_artnum->text().trimmed();
    if (number.isEmpty()) {
        WsMessage(2050164, QStringLiteral("Zadajte číslo dielu !"));
        focusNumber();
        return;
    }
    const double quantity = ce_quantity->Value(), price = ce_price->Value();
    // A new item opens with quantity and price at 0, so zero here means not filled in.
    if (quantity == 0) {
        WsMessage(2050165, QStringLiteral("Zadajte množstvo !"));
        ce_quantity->setFocus();
        return;
    }
    if (price == 0) {
        WsMessage(2050166, QStringLiteral("Zadajte cenu !"));
        ce_price->setFocus();
        return;
    }
    int result = 0;
    // An insert may put the part's name in here, while an update is not given it and the text goes
    // back unchanged.
    QString name = e_artname->text();
    try {
        result = m_new ? YrcOldArticleOwnInsert(oaCustomer(), number, e_memo->text(), name, price, quantity)
                       : YrcOldArticleOwnUpdate(oaCustomer(), number, e_memo->text(), price, quantity);
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return;
    }
    if (!OldArticleRefusalText(result, !m_new).isEmpty()) {
        oaTellRefusal(result, !m_new);
        focusNumber();
        return;
    }
    e_artname->setText(name);
    accept();
}

// The arguments carry the start values in and the confirmed ones out; on cancel they are left
// untouched.
bool EditOldArticleItem(bool newItem, QString &number, QString &name, QString &memo, double &price, double &quantity)
{
    Toldart_edit_item_frm dialog(newItem);
    dialog.e_artnum->setText(number);
    dialog.e_artname->setText(name);
    dialog.e_memo->setText(memo);
    dialog.ce_price->SetValue(price);
    dialog.ce_quantity->SetValue(quantity);
    if (dialog.ShowModal() != QDialog::Accepted)
        return false;
    // Typed as " ab12 ", the number comes back as "AB12".
    number = dialog.e_artnum->text().trimmed().toUpper();
    name = dialog.e_artname->text();
    memo = dialog.e_memo->text();
    price = dialog.ce_price->Value();
    quantity = dialog.ce_quantity->Value();
    return true;
}

void ShowOwnOldArticles()
{
    if (!EnsureYrcDataModule())
        return;
    Toldart_edit_frm window;
    // Filled before ShowModal, which does not return until the window is closed.
    window.LoadOffer();
    window.ShowModal();
}
