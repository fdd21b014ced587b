/*
 * Turns a typed factory number into one part number through a modal dialog.
 * ChooseOtherPartNumber() opens the form and reads the result once it is accepted. A search looks
 * at the factory numbers of the parts first and at the supplier's references when that finds
 * nothing, and closes the dialog as soon as a step gives exactly one row; otherwise the grid
 * offers candidates. The queries share m_query, which also feeds the grid through m_source, so
 * each run replaces the rows before it. m_listShown decides whether b_searchClick() searches or
 * takes the current grid row.
 */
#include "parts/master/search/artothersearch.h"

#include "base/exception.h"
#include "base/langtext.h"
#include "base/programerror.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "controls/zstylesheets.h"
#include "framework/appevents.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

QString aoText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// The blank in fromlist marks a row of the article table, the '*' in the other query a row of
// supplier_ref. The column names finis, name and fromlist must stay the same in the queries,
// because the grid and b_searchClick() read them whichever one ran.
const char kPartsExact[] = "select a.art_number finis, a.art_name name, ' ' fromlist from article a, art_search s "
                           "where s.searchvalue = :ptext and s.searchtype_code = 2 and a.art_id = s.art_id";
const char kRefsExact[] = "select artnumber finis, art_descripion name, '*' fromlist from supplier_ref where "
                          "e_part_number = :ptext and cus_id = :psupplier";
// The text is a prefix here: AB12 finds AB12 and AB123 but not XAB12. UNION drops identical rows,
// yet a number and name found in both tables appear twice, since their fromlist differs.
const char kCandidates[] =
    "select artnumber finis, art_descripion name, '*' fromlist from supplier_ref where e_part_number like :ptext "
    "|| '%' and cus_id = :psupplier union select a.art_number finis, a.art_name name, ' ' fromlist from article a, "
    "art_search s where s.searchvalue like :ptext || '%' and s.searchtype_code = 2 and a.art_id = s.art_id";

} // namespace

Tmotorcraft_search_frm::Tmotorcraft_search_frm(int supplierId, int mode, QWidget *owner)
    : TZForm(owner), m_supplierId(supplierId), m_mode(mode)
{
    SetName(QStringLiteral("motorcraft_search_frm"));
    setWindowTitle(aoText(1004826, "Gyári szám keresés"));
    m_query = std::make_unique<TZRpcClientDBQuery>();
    m_query->SetSession(RegisterSession());
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_query.get());

    searchpanel = new QWidget(this);
    l_prompt = new QLabel(mode == 2 ? aoText(1004825, "Motorcraft szám") : aoText(1004824, "Gyári szám"),
                          searchpanel);
    e_search = new TZEdit(searchpanel);
    e_search->setObjectName(QStringLiteral("e_search"));
    e_search->SetCharCase2(TZEdit::ecUpperCase);
    l_prompt->setBuddy(e_search);
    b_search = NamedButton<TZButton>(searchpanel, "b_search", 1000038, "Search");
    b_cancel = NamedButton<TZButton>(searchpanel, "b_cancel", 1000036, "Mégsem");
    auto *top = new QHBoxLayout(searchpanel);
    top->addWidget(l_prompt);
    top->addWidget(e_search, 1);
    top->addWidget(b_search);
    top->addWidget(b_cancel);

    resultpanel = new QWidget(this);
    resultgrid = new TZcxGridDBTableView(resultpanel);
    resultgrid->setObjectName(QStringLiteral("resultgrid"));
    resultgrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (const auto &[field, id, caption] : {std::tuple{"FINIS", 1000389, "FINIS"}, std::tuple{"NAME", 1000390, "NAME"},
                                             std::tuple{"FROMLIST", 1001129, "Árlistából"}}) {
        TZcxGridDBColumn *column = resultgrid->CreateColumn();
        column->SetFieldName(QString::fromLatin1(field));
        column->SetCaption(aoText(id, caption));
    }
    resultgrid->ColumnByFieldName(QStringLiteral("FINIS"))->ContentBold = true;
    resultgrid->SetDataSource(m_source.get());
    // The row of the view is turned into a dataset position before the value is read, as the cell
    // being drawn need not belong to the current record. A negative position or a missing field
    // leaves the default colours.
    resultgrid->OnCustomDrawCell = [this](int row, int, bool selected, QColor &textColor, QColor &brushColor) {
        const int position = resultgrid->RowPosition(row);
        const TField *f = m_query->FindField(QStringLiteral("FROMLIST"));
        if (position >= 0 && f && m_query->ValueAt(position, f).toString() == QLatin1String("*"))
            ApplyGridRowStyle(textColor, brushColor, 31, selected, resultgrid->hasFocus());
    };
    auto *grid = new QVBoxLayout(resultpanel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(resultgrid);
    resultpanel->setVisible(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(searchpanel);
    layout->addWidget(resultpanel, 1);
    // This keeps the dialog at the size its layout asks for, so it grows when resultpanel appears
    // and shrinks again when textChanged() hides it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    resultpanel->setMinimumSize(520, 220);

    b_search->setEnabled(false);
    connect(e_search, &QLineEdit::textChanged, this, [this] { textChanged(); });
    // The button and a double click on a row share this handler; once the list is shown both take
    // the current row. An exception from a query ends here, so a failed search leaves the dialog
    // open.
    const auto search = [this] {
        try {
            b_searchClick();
        } catch (const Exception &e) {
            TZAppEventsList::HandleException(this, e);
        }
    };
    connect(b_search, &QPushButton::clicked, this, search);
    connect(resultgrid, &QAbstractItemView::doubleClicked, this, search);
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Defined here because the header only forward-declares the classes held by unique_ptr, and
// deleting them needs the complete types.
Tmotorcraft_search_frm::~Tmotorcraft_search_frm() = default;

// Rows found for an earlier text no longer fit after an edit, so the list is hidden and the query
// closed, and the next click searches anew. A text of spaces alone counts as empty and keeps the
// button disabled.
void Tmotorcraft_search_frm::textChanged()
{
    const bool text = !e_search->text().trimmed().isEmpty();
    b_search->setEnabled(text);
    b_search->setDefault(text);
    resultpanel->setVisible(false);
    m_listShown = false;
    m_query->Close();
}

int Tmotorcraft_search_frm::open(const QString &sql)
{
    m_query->Close();
    m_query->SetSql({sql});
    SetRegisterParam(*m_query, QStringLiteral("ptext"), e_search->text().trimmed());
    // kPartsExact has no :psupplier, so the parameter is set only when the statement names it.
    if (sql.contains(QLatin1String(":psupplier")))
        SetRegisterParam(*m_query, QStringLiteral("psupplier"), m_supplierId);
    m_query->Open();
    return m_query->RecordCount();
}

// With candidates on screen the edit is locked, so the text and the list stay in step, and the
// next b_searchClick() takes a row. Without any, m_listShown stays false and the edit stays open
// for another number.
void Tmotorcraft_search_frm::foundduplicates()
{
    resultpanel->setVisible(true);
    if (open(QString::fromLatin1(kCandidates)) > 0) {
        e_search->setEnabled(false);
        m_listShown = true;
        resultgrid->setFocus();
    }
}

void Tmotorcraft_search_frm::b_searchClick()
{
    if (e_search->text().trimmed().isEmpty())
        return;
    if (m_listShown) {
        m_result = m_query->FieldByName(QStringLiteral("FINIS"))->AsString().trimmed();
        m_fromList = m_query->FieldByName(QStringLiteral("FROMLIST"))->AsString() == QLatin1String("*");
        accept();
        return;
    }
    const QString upper = e_search->text().toUpper();
    if (upper != e_search->text()) {
        // Without the blocker, setText() would run textChanged() in the middle of the search. The
        // upper-case text is what open() binds, trimmed: "ab12 " is searched as AB12.
        const QSignalBlocker block(e_search);
        e_search->setText(upper);
    }
    if (m_mode != 1) {
        ShowProgramError(m_mode == 2 ? QStringLiteral("In art_other_search : MOTORCRAFT ROSSZ !!")
                                     : QStringLiteral("In art_other_search : invalid_searchtype"));
        return;
    }
    int rows = open(QString::fromLatin1(kPartsExact));
    if (rows == 1) {
        m_result = m_query->FieldByName(QStringLiteral("FINIS"))->AsString().trimmed();
        m_fromList = false;
        accept();
        return;
    }
    // Only zero hits lead to the supplier's references. Two or more parts with the same factory
    // number go straight to the candidate list, where the user decides.
    if (rows == 0) {
        rows = open(QString::fromLatin1(kRefsExact));
        if (rows == 1) {
            m_result = m_query->FieldByName(QStringLiteral("FINIS"))->AsString().trimmed();
            m_fromList = true;
            accept();
            return;
        }
    }
    foundduplicates();
}

bool ChooseOtherPartNumber(QString &number, bool &fromList, int supplierId, int mode, QWidget *owner)
{
    if (mode != 1 && mode != 2)
        ShowProgramError(QStringLiteral("Programmer_error in art_other_search : invalid_searchtype"));
    Tmotorcraft_search_frm w(supplierId, mode, owner ? owner : QApplication::activeWindow());
    // An accepted row with a blank number counts as no choice. Whenever false is returned, number
    // and fromList keep the caller's values.
    if (w.exec() != QDialog::Accepted || w.ResultNumber().trimmed().isEmpty())
        return false;
    number = w.ResultNumber();
    fromList = w.FromList();
    return true;
}
